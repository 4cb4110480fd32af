#include "store/Datenbanken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "store/Datenbankdatei.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

// Texts with umlauts, escapes, several lines and every marker.
const char* const kTexte[] = {
    "Gr\xC3\xBC\xC3\x9F"
    "e aus K\xC3\xB6ln #pin#",
    "erste Zeile\r\nzweite &lt;b> Zeile #tag#",
    "a &amp;lt; b &#13;&#10; c #hide#",
    "Stra\xC3\x9F"
    "e\r\n\r\n#lock# mit Leerzeile",
    "#nowordwrap# \xC3\x84rger &amp;amp;lt; \xE2\x82\xAC",
    "",
};
constexpr int kTexteAnzahl = static_cast<int>(std::size(kTexte));

std::string Kopf(const std::string& version, std::optional<int> gespeichert, const char* wurzel) {
  std::string s = "<?xml version=\"1.0\"?>\r\n";
  if (!version.empty()) s += "<version>" + version + "</version>\r\n";
  if (gespeichert) s += "<datensatzzahl>" + std::to_string(*gespeichert) + "</datensatzzahl>\r\n";
  return s + "<" + wurzel + ">\r\n";
}

// ideen.xml with `karten` cards (the stored count may say otherwise); `offen`: the last card lacks
// its end.
std::string Ideen(int karten, std::optional<int> gespeichert, const std::string& version = "6", bool offen = false) {
  std::string s = Kopf(version, gespeichert, "daten");
  for (int i = 1; i <= karten; ++i) {
    s += "<karte>\r\n<nummer>" + std::to_string(i * 3) + "</nummer>\r\n";
    if (i % 7) s += "<datum>2023011512" + std::to_string(10 + i % 50) + "</datum>\r\n";
    s += "<titel>Titel \xC3\xBC" + std::to_string(i) + "</titel>\r\n";
    s += std::string("<inhalt>") + kTexte[i % kTexteAnzahl] + " </inhalt>\r\n";
    if (i % 5 == 0) s += "<tag>x</tag>\r\n";
    if (i % 11 == 0) s += "<verweise>[[3]]</verweise>\r\n<datei>a.pdf</datei>\r\n";
    if (i % 3) s += "<bearbeitungen>" + std::to_string(i % 9) + "</bearbeitungen>\r\n";
    if (i % 4) s += "<erstellt>15.01.2023</erstellt>\r\n";
    if (!(offen && i == karten)) s += "</karte>\r\n";
  }
  return s + "</daten>\r\n";
}

// literatur.xml with `quellen` sources; `ende`: with its closing line.
std::string Literaturdatei(int quellen, std::optional<int> gespeichert, const std::string& version = "6",
                           bool ende = true) {
  std::string s = Kopf(version, gespeichert, "Daten");
  for (int i = 1; i <= quellen; ++i) {
    s += "\r\n<Quelle>\r\n<Id>" + std::to_string(i * 2) + "</Id>\r\n";
    s += i % 2 ? "<Typ>Artikel</Typ>\r\n" : "<Typ>Buch</Typ>\r\n";
    s += "<Autor>M\xC3\xBCller, Anna; Schmidt, Bernd</Autor>\r\n<Jahr>" + std::to_string(1950 + i % 70) + "</Jahr>\r\n";
    s += "<Titel>\xC3\x9C" + std::string("ber &lt;Dinge> ") + std::to_string(i) + "</Titel>\r\n";
    s += std::string("<Anmerkung>") + kTexte[(i + 2) % kTexteAnzahl] + "</Anmerkung>\r\n";
    if (i % 6 == 0) s += "<Tag>x</Tag>\r\n";
    if (i % 4) s += "<Bearbeitung>20220115" + std::to_string(1000 + i % 1000) + "</Bearbeitung>\r\n";
    s += i % 9 ? "<erstellt>15.01.2023</erstellt>\r\n" : "<erstellt>asdfasdfasdf</erstellt>\r\n";
    s += "<Vollzitat>nie</Vollzitat>\r\n</Quelle>\r\n";
  }
  return ende ? s + "</Daten>\r\n" : s;
}

// Everything the two reads can change, and what the platform was asked to do.
struct Stand {
  std::vector<std::vector<std::string>> notizen, literatur;
  std::vector<bool> notizZellen, literaturZellen;
  std::vector<int> zahlen;
  std::vector<bool> flags;
  std::vector<std::string> meldungen;
  int pumpen = 0;
  bool ende = false;
  int endecode = 0;
  // The findings of ideen.xml and literatur.xml, {neuereVersion, beschaedigt} each, as far as read.
  std::vector<std::vector<bool>> befunde;
  bool beendet = false;  // ended at the damaged ideen.xml, as the start-up ends
  bool operator==(const Stand&) const = default;
};

std::vector<std::vector<std::string>> Zellen(const Tabelle& t, int spalten, std::vector<bool>& mitZellen) {
  std::vector<std::vector<std::string>> z;
  for (int r = 0; r < t.zeilenzahl(); ++r) {
    mitZellen.push_back(t.hatZellen(r));
    std::vector<std::string> zeile;
    for (int c = 0; c < spalten; ++c) zeile.push_back(t.zelle(r, c));
    z.push_back(std::move(zeile));
  }
  return z;
}

Stand Festhalten(const test::TestPlattform& p, std::vector<std::vector<bool>> befunde, bool beendet) {
  Stand s;
  s.notizen = Zellen(Notizen, notiz::Spalten, s.notizZellen);
  s.literatur = Zellen(Literatur, lit::Spalten, s.literaturZellen);
  s.zahlen = {Kapazitaet,
              AnzahlLiteratur,
              AnzahlNotizen,
              MaxLiteraturId,
              MaxNotizId,
              ErsteGeaenderteNotiz,
              ErsteGeaenderteLit,
              Literatur2.zeilenzahl(),
              Notizen.spaltenzahl(),
              Literatur.spaltenzahl()};
  s.flags = {NotizenVersionZuNeu, LiteraturVersionZuNeu, NotizenGeaendert, LiteraturGeaendert,
             NotizenUnsortiert,   LiteraturUnsortiert,   EditorGeaendert};
  s.meldungen = p.meldungen;
  s.pumpen = p.pumpen;
  s.ende = p.ende;
  s.endecode = p.endecode;
  s.befunde = std::move(befunde);
  s.beendet = beendet;
  return s;
}

// The start-up's steps around the readers: the tables sized by the count, the readers, the
// finding of each file; a damaged ideen.xml ends the run there. `vorher` runs once the tables are
// set up. `vorgezaehlt`: the readers' counts are given, as the start-up's head start has them.
Stand Starten(const std::string& ideen, const std::string& literatur, bool zugleich,
              const std::function<void()>& vorher = {}, bool vorgezaehlt = false) {
  ProgrammZuruecksetzen();
  test::PlattformRahmen rahmen;
  const std::thread::id hauptfaden = std::this_thread::get_id();
  bool fremdGepumpt = false;
  rahmen.p.beimPumpen = [&] { fremdGepumpt |= std::this_thread::get_id() != hauptfaden; };
  const int anzahl = std::max(DatensaetzeZaehlenIn(literatur, "<Id>"), DatensaetzeZaehlenIn(ideen, "<nummer>"));
  TabellenEinrichten(anzahl + kReservezeilen);
  if (vorher) vorher();
  struct AmEnde {};
  std::vector<std::vector<bool>> befunde;
  bool beendet = false;
  auto nachIdeen = [&befunde](const Dateibefund& b) {
    befunde.push_back({b.neuereVersion, b.beschaedigt});
    if (b.beschaedigt) throw AmEnde{};
  };
  try {
    Dateibefund quellen;
    if (zugleich) {
      std::string i = ideen, l = literatur;
      Vorzaehlung gezaehlt;
      if (vorgezaehlt) gezaehlt = {NotizkartenZaehlen(ideen), QuellenZaehlen(literatur)};
      quellen = DatenbankenLesen(i, l, nachIdeen, gezaehlt).literatur;
      EXPECT_TRUE(i.empty() && l.empty());
    } else {
      nachIdeen(NotizenLesen(ideen));
      quellen = LiteraturLesen("Literatur", literatur);
    }
    befunde.push_back({quellen.neuereVersion, quellen.beschaedigt});
  } catch (const AmEnde&) {
    beendet = true;
  }
  EXPECT_FALSE(fremdGepumpt);
  return Festhalten(rahmen.p, std::move(befunde), beendet);
}

struct Fall {
  const char* name;
  std::string ideen, literatur;
};

TEST(Datenbanken, ReadSideBySideLikeOneAfterTheOther) {
  const Fall faelle[] = {
      {"beide", Ideen(300, 300), Literaturdatei(200, 200)},
      {"mehr Quellen als Karten", Ideen(20, 20), Literaturdatei(900, 900)},
      // More records than the stored counts say: the capacity grows, for notes and sources in turn.
      {"mehr Karten als gezaehlt", Ideen(2600, 5), Literaturdatei(30, 30)},
      {"mehr Quellen als gezaehlt", Ideen(40, 40), Literaturdatei(2300, 3)},
      {"beide mehr als gezaehlt", Ideen(1700, 2), Literaturdatei(3400, 1)},
      {"ohne gespeicherte Zahl", Ideen(60, std::nullopt), Literaturdatei(50, std::nullopt)},
      // An older file gets creation texts; one without a version counts as older.
      {"aeltere Version", Ideen(80, 80, "5"), Literaturdatei(40, 40, "5")},
      {"ohne Version", Ideen(30, 30, ""), Literaturdatei(30, 30, "")},
      {"neuere Notizen", Ideen(30, 30, "7"), Literaturdatei(30, 30)},
      {"neuere Quellen", Ideen(30, 30), Literaturdatei(30, 30, "7")},
      {"beide neuer", Ideen(30, 30, "7"), Literaturdatei(1200, 1, "7")},
      // Damaged: a card without its end, a file without its closing line, fewer records than
      // counted; and a damaged ideen.xml whose sources would have grown the tables.
      {"Karte offen", Ideen(50, 50, "6", true), Literaturdatei(40, 40)},
      {"Karte offen, mehr Quellen", Ideen(50, 5, "6", true), Literaturdatei(2500, 2)},
      {"weniger Karten als gezaehlt", Ideen(10, 12), Literaturdatei(10, 10)},
      {"ohne Ende", Ideen(30, 30), Literaturdatei(40, 40, "6", false)},
      {"beide beschaedigt", Ideen(30, 30, "7", true), Literaturdatei(20, 22)},
      {"neuer und beschaedigt", Ideen(30, 30), Literaturdatei(20, 20, "9", false)},
      {"leere Datenbanken", Ideen(0, 0), Literaturdatei(0, 0)},
      {"leere Dateien", "", ""},
  };
  for (const Fall& f : faelle) {
    const Stand nacheinander = Starten(f.ideen, f.literatur, false);
    const Stand zugleich = Starten(f.ideen, f.literatur, true);
    EXPECT_TRUE(nacheinander == zugleich) << f.name;
    EXPECT_EQ(zugleich.befunde, nacheinander.befunde) << f.name;
    EXPECT_EQ(zugleich.zahlen, nacheinander.zahlen) << f.name;
    EXPECT_EQ(zugleich.beendet, nacheinander.beendet) << f.name;
    EXPECT_TRUE(Starten(f.ideen, f.literatur, true, {}, true) == nacheinander) << f.name << ", vorgezaehlt";
  }
}

TEST(Datenbanken, ReadsTheRecords) {
  const Stand s = Starten(Ideen(2600, 5), Literaturdatei(30, 30), true);
  // The notes from row 51 on, the sources from row 1; the capacity grew for the cards.
  EXPECT_EQ(s.zahlen[0], 4030);
  EXPECT_EQ(s.notizen[51][notiz::nummer], "3");
  EXPECT_EQ(s.notizen[50 + 2600][notiz::titel],
            "Titel \xC3\xBC"
            "2600");
  EXPECT_EQ(s.literatur[30][lit::Id], "60");
  EXPECT_EQ(s.literatur[2][lit::Titel],
            "\xC3\x9C"
            "ber <Dinge> 2");
  EXPECT_EQ(s.zahlen[3], 60);    // MaxLiteraturId
  EXPECT_EQ(s.zahlen[4], 7800);  // MaxNotizId
  EXPECT_TRUE(s.meldungen.empty());
  EXPECT_EQ(s.befunde, (std::vector<std::vector<bool>>{{false, false}, {false, false}}));
}

TEST(Datenbanken, DamagedNotesAreToldBeforeTheSources) {
  const Stand s = Starten(Ideen(50, 50, "7", true), Literaturdatei(20, 20, "7"), true);
  // The readers tell nothing themselves; the finding of ideen.xml comes before the sources.
  EXPECT_TRUE(s.meldungen.empty());
  EXPECT_EQ(s.befunde, (std::vector<std::vector<bool>>{{true, true}}));
  EXPECT_TRUE(s.beendet);
  // The sources were never read then.
  EXPECT_TRUE(std::none_of(s.literaturZellen.begin(), s.literaturZellen.end(), [](bool b) { return b; }));
  EXPECT_FALSE(s.flags[1]);
}

TEST(Datenbanken, TablesNotAsSetUpAreReadOneAfterTheOther) {
  // A table of sources that already holds records: the read frees their rows first.
  auto vorher = [] {
    Literatur(5, lit::Id) = "99";
    Literatur(5, lit::Titel) = "alt";
    MaxLiteraturId = 99;
  };
  const std::string ideen = Ideen(40, 40), literatur = Literaturdatei(3, 3);
  EXPECT_TRUE(Starten(ideen, literatur, false, vorher) == Starten(ideen, literatur, true, vorher));
}

}  // namespace
}  // namespace zt

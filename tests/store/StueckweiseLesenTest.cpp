// A large ideen.xml or literatur.xml read in pieces on several threads gives exactly what one
// reader of the whole file gives: every cell, the highest id, the count, the finding and the
// version, for sound and for damaged files, with every kind of line end and values over several
// lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/Datenbankdatei.h"
#include "store/LiteraturDatei.h"
#include "store/NotizDatei.h"
#include "store/Tabellen.h"
#include "store/Zuruecksetzen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

struct Stand {
  std::vector<std::vector<std::string>> zeilen;
  int maxId = 0;
  bool zuNeu = false, beschaedigt = false, neuer = false, alt = false;
  bool operator==(const Stand&) const = default;
};

Stand Lesen(const std::string& inhalt, unsigned faeden, bool vorbelegt = false) {
  ProgrammZuruecksetzen();
  TabellenEinrichten(ZeilenMitAnfang(inhalt, "<karte>") + 1000);
  if (vorbelegt) Notizen(60, notiz::inhalt) = "schon da";
  const Notizkarten k = NotizkartenLesen(inhalt, faeden);
  Stand s;
  s.zeilen = Notizen.zeilen;
  s.maxId = MaxNotizId;
  s.zuNeu = NotizenVersionZuNeu;
  s.beschaedigt = k.befund.beschaedigt;
  s.neuer = k.befund.neuereVersion;
  s.alt = k.alteVersion;
  return s;
}

// Fewer than `hoechstens` words of the list, about one in `umbruch` followed by the line end `e`.
template <std::size_t N>
void Woerter(std::mt19937& z, const char* const (&woerter)[N], unsigned hoechstens, unsigned umbruch, const char* e,
             std::string& aus) {
  for (auto w = z() % hoechstens; w > 0; --w) {
    aus += woerter[z() % N];
    aus += z() % umbruch == 0 ? e : " ";
  }
}

// About 2 MB of cards, so that the file is read in several pieces; `karte(i, aus)` may put
// anything in place of card i.
template <class Sonder>
std::string Datei(const std::string& kopf, int karten, Sonder&& sonder) {
  std::mt19937 z(5);
  const char* const enden[] = {"\r\n", "\n", "\r"};
  const char* const woerter[] = {"Wort", "&lt;b>", "Straße", "&amp;#13;", "&#10;", "a</b", "x"};
  std::string aus = kopf;
  for (int i = 1; i <= karten; ++i) {
    if (sonder(i, aus)) continue;
    const char* e = enden[z() % 3];
    aus += std::string("<karte>") + e + "<nummer>" + std::to_string(i * 3 % 100000) + "</nummer>" + e;
    aus += "<datum>2023" + std::to_string(z() % 100000000) + "</datum>" + e + "<titel>Titel " + std::to_string(i);
    aus += z() % 9 == 0 ? std::string(e) + "weiter</titel>" + e : std::string("</titel>") + e;
    aus += "<inhalt>";
    Woerter(z, woerter, 60, 10, e, aus);
    aus += std::string(" </inhalt>") + e;
    if (z() % 7 == 0) aus += std::string("<tag>t</tag>") + e;
    if (z() % 5 == 0) aus += std::string("<bearbeitungen>3</bearbeitungen>") + e;
    aus += std::string("</karte>") + e;
  }
  return aus + "</daten>\r\n";
}

constexpr int kKarten = 8000;
const std::string kKopf =
    "<?xml version=\"1.0\"?>\r\n<version>6</version>\r\n<datensatzzahl>8000</datensatzzahl>\r\n<daten>\r\n";

TEST(StueckweiseLesenTest, PiecesGiveWhatOneReaderGives) {
  test::PlattformRahmen rahmen;
  struct Fall {
    const char* name;
    std::string inhalt;
    bool vorbelegt = false;
  };
  const auto ohne = [](int, std::string&) { return false; };
  std::vector<Fall> faelle;
  faelle.push_back({"gesund", Datei(kKopf, kKarten, ohne)});
  ASSERT_GT(faelle[0].inhalt.size(), std::size_t{1900} << 10);
  faelle.push_back({"aeltere Version, Zaehler und Version zwischen den Karten",
                    Datei("<daten>\r\n", kKarten, [](int i, std::string& aus) {
                      if (i == 6500) aus += "<datensatzzahl>7</datensatzzahl>\r\n<version>9</version>\r\n";
                      return false;
                    })});
  faelle.push_back({"neuere Version", Datei("<version>7</version>\r\n", kKarten, ohne)});
  faelle.push_back({"Karte in einer Karte, spaet", Datei(kKopf, kKarten, [](int i, std::string& aus) {
                      if (i != 7000) return false;
                      aus += "<karte>\r\n<nummer>5</nummer>\r\n<inhalt>offen\r\n";
                      return true;
                    })});
  faelle.push_back(
      {"mitten in einer Karte abgeschnitten", Datei(kKopf, kKarten, ohne).substr(0, std::size_t{1800} << 10)});
  faelle.push_back({"weniger Karten als gezaehlt", Datei("<datensatzzahl>9000</datensatzzahl>\r\n", kKarten, ohne)});
  faelle.push_back({"Tabelle schon belegt", Datei(kKopf, kKarten, ohne), true});
  for (const Fall& f : faelle) {
    const Stand eins = Lesen(f.inhalt, 1, f.vorbelegt);
    for (unsigned faeden : {2u, 4u, 7u})
      EXPECT_TRUE(Lesen(f.inhalt, faeden, f.vorbelegt) == eins) << f.name << ", " << faeden;
  }
  ProgrammZuruecksetzen();
}

struct Quellenstand {
  std::vector<std::vector<std::string>> zeilen;
  int maxId = 0, anzahl = 0;
  bool zuNeu = false, beschaedigt = false, neuer = false;
  bool operator==(const Quellenstand&) const = default;
};

// The sources read as the start-up reads them beside the cards: into the store, then into the rows.
// Without the count first, the rows grow the capacity as they come.
Quellenstand QuellenLesen(const std::string& inhalt, unsigned faeden, bool gezaehlt = true) {
  ProgrammZuruecksetzen();
  TabellenEinrichten(3);
  if (gezaehlt) KapazitaetFuerDatensaetze(QuellenZaehlen(inhalt));
  Quellenvorrat vorrat;
  const Dateibefund b = QuellenEintragen(QuellenVormerken(inhalt, vorrat, faeden), vorrat);
  Quellenstand s;
  s.zeilen = Literatur.zeilen;
  s.maxId = MaxLiteraturId;
  s.anzahl = AnzahlLiteratur;
  s.zuNeu = LiteraturVersionZuNeu;
  s.beschaedigt = b.beschaedigt;
  s.neuer = b.neuereVersion;
  return s;
}

// About 2 MB of sources; `sonder(i, aus)` may put anything in place of source i.
template <class Sonder>
std::string Literaturdatei(const std::string& kopf, int quellen, Sonder&& sonder) {
  std::mt19937 z(9);
  const char* const enden[] = {"\r\n", "\n", "\r"};
  const char* const woerter[] = {"Wort", "&lt;b>", "Straße", "&amp;#13;", "&#10;", "a</b", "x", "asdfasdfasdf"};
  const char* const namen[] = {"Autor", "Titel", "Ort", "Verlag", "Jahr", "Anmerkung", "Tag", "erstellt", "Unbekannt"};
  std::string aus = kopf;
  for (int i = 1; i <= quellen; ++i) {
    if (sonder(i, aus)) continue;
    const char* e = enden[z() % 3];
    aus += std::string(e) + "<Quelle>" + e;
    if (z() % 50 != 0) aus += "<Id>" + std::to_string(i * 7 % 100000) + "</Id>" + e;
    for (int n = static_cast<int>(z() % 12); n > 0; --n) {
      const std::string name = namen[z() % std::size(namen)];
      aus += "<" + name + ">";
      Woerter(z, woerter, 20, 8, e, aus);
      aus += "</" + name + ">" + e;
    }
    if (z() % 4 == 0) aus += std::string("<Bearbeitung>2023") + std::to_string(z() % 100000000) + "</Bearbeitung>" + e;
    aus += std::string("</Quelle>") + e;
  }
  return aus + "</Daten>\r\n";
}

constexpr int kQuellen = 9000;
const std::string kQuellenkopf =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<version>6</version>\r\n<datensatzzahl>9000</datensatzzahl>\r\n<Daten>\r\n";

TEST(StueckweiseLesenTest, SourcesInPiecesGiveWhatOneReaderGives) {
  test::PlattformRahmen rahmen;
  const auto ohne = [](int, std::string&) { return false; };
  const auto bei = [](int stelle, const char* text) {
    return [stelle, text](int i, std::string& aus) {
      if (i == stelle) aus += text;
      return false;
    };
  };
  const std::string gesund = Literaturdatei(kQuellenkopf, kQuellen, ohne);
  ASSERT_GT(gesund.size(), std::size_t{1900} << 10);
  // Without the end line of the source before where two threads cut the file: the next source
  // starts inside it, at the second piece's first line.
  std::string ohneEnde = gesund;
  const std::size_t grenze = Stueckgrenzen(gesund, "<Quelle>", 2).at(1);
  ohneEnde.erase(ohneEnde.rfind("</Quelle>", grenze), std::string_view("</Quelle>").size());
  ASSERT_EQ(Stueckgrenzen(ohneEnde, "<Quelle>", 2).at(1), grenze - std::string_view("</Quelle>").size());
  const std::vector<std::pair<const char*, std::string>> faelle = {
      {"gesund", gesund},
      {"ohne Kopf, Zaehler und neuere Version spaet",
       Literaturdatei("<Daten>\n", kQuellen,
                      bei(8000, "\r\n<datensatzzahl>7</datensatzzahl>\r\n<version>9</version>"))},
      {"Quelle in einer Quelle, spaet", Literaturdatei(kQuellenkopf, kQuellen,
                                                       [](int i, std::string& aus) {
                                                         if (i != 7000) return false;
                                                         aus += "\r\n<Quelle>\r\n<Id>5</Id>\r\n<Titel>offen\r\n";
                                                         return true;
                                                       })},
      {"neuere Version nach dem Schaden", Literaturdatei(kQuellenkopf, kQuellen,
                                                         [](int i, std::string& aus) {
                                                           if (i == 2000) aus += "\r\n<Quelle>\r\n<Id>5</Id>";
                                                           if (i == 8000) aus += "\r\n<version>9</version>";
                                                           return false;
                                                         })},
      {"Ende fehlt vor der Grenze", ohneEnde},
      {"mitten in einer Quelle abgeschnitten", gesund.substr(0, std::size_t{1800} << 10)},
      {"weniger Quellen als gezaehlt", Literaturdatei("<datensatzzahl>9500</datensatzzahl>\r\n", kQuellen, ohne)},
      {"ohne </Daten>", gesund.substr(0, gesund.size() - 10)},
  };
  for (const auto& [name, inhalt] : faelle) {
    // Uncounted, the stores of the pieces grow the capacity as one reader lets it grow.
    for (const bool gezaehlt : {true, false}) {
      const Quellenstand eins = QuellenLesen(inhalt, 1, gezaehlt);
      for (unsigned faeden : {2u, 3u, 7u})
        EXPECT_TRUE(QuellenLesen(inhalt, faeden, gezaehlt) == eins) << name << ", " << faeden << ", " << gezaehlt;
    }
  }
  ProgrammZuruecksetzen();
}

}  // namespace
}  // namespace zt

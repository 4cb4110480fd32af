// A large ideen.xml read in pieces on several threads gives exactly what one reader of the whole
// file gives: every cell, the highest id, the finding and the version, for sound and for damaged
// files, with every kind of line end and values over several lines.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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
    for (int w = static_cast<int>(z() % 60); w > 0; --w) {
      aus += woerter[z() % std::size(woerter)];
      aus += z() % 10 == 0 ? e : " ";
    }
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

}  // namespace
}  // namespace zt

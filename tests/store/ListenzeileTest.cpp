#include "store/Listenzeile.h"

#include <gtest/gtest.h>

#include "store/Texte.h"

namespace zt {
namespace {

bool GueltigesUtf8(const std::string& s) { return AusUtf16(NachUtf16(s)) == s; }

std::string Mal(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Listenzeile, WidthLimit) {
  EXPECT_EQ(ListenZeichengrenze(400, 10), 54);
  EXPECT_EQ(ListenZeichengrenze(333, 12), 37);
  EXPECT_EQ(ListenZeichengrenze(100, 0), 0);
}

TEST(Listenzeile, TitleNumberedAndCutAfterTheLastWholeWord) {
  EXPECT_EQ(ListenTitel(0, "Kurz", 50), "1. Kurz");
  EXPECT_EQ(ListenTitel(41, "Kurz", 8), "42. Kurz");
  // The cut drops the cut word; the routine also turns every "." into a blank.
  EXPECT_EQ(ListenTitel(0, "Eine lange Überschrift mit Wörtern", 20), "1  Eine lange...");
  // 15 bytes end inside the "Ü": the cut leaves the whole character out.
  EXPECT_EQ(ListenTitel(0, "Eine lange Überschrift", 16), "1  Eine...");
  for (int grenze = 0; grenze < 60; ++grenze) {
    const std::string t = ListenTitel(8, "Äußerst öde Übungen über Größe und Maß", grenze);
    EXPECT_TRUE(GueltigesUtf8(t)) << grenze << " " << t;
  }
}

TEST(Listenzeile, DetailLineWithoutASearchWord) {
  EXPECT_EQ(Detailzeile("", ""), "...");
  EXPECT_EQ(Detailzeile("  \r\n ", "krise"), "...");
  EXPECT_EQ(Detailzeile("Ein kurzer Text", ""), "Ein kurzer Text");
  // The first 200 bytes; beyond 198 the last (cut) word goes and "..." follows.
  const std::string lang = Mal("wort ", 60);
  EXPECT_EQ(Detailzeile(lang, ""), Trimmen(Mal("wort ", 39)) + "...");
  // A one-byte search word counts as none.
  EXPECT_EQ(Detailzeile(lang, "w"), Trimmen(Mal("wort ", 39)) + "...");
  EXPECT_EQ(Detailzeile("# Kopf", ""), "Kopf");
}

TEST(Listenzeile, DetailLineNearTheSearchWord) {
  // Found 10 bytes in: the first 120 bytes, without their first word and their last one.
  const std::string frueh = "abcdefghi Krise " + Mal("mehr ", 40);
  EXPECT_EQ(Detailzeile(frueh, "KRISE weiter"), "Krise" + Mal(" mehr", 20) + "...");
  // Found after 600 bytes: from 40 bytes before it, the cut first word left out.
  const std::string spaet = Mal("worte ", 100) + "Krise " + Mal("ende ", 40);
  EXPECT_EQ(Detailzeile(spaet, "krise"), Trimmen(Mal("worte ", 6)) + " Krise" + Mal(" ende", 14) + "...");
  // A first or last word that holds the search word stays.
  EXPECT_EQ(Detailzeile("Krisenzeit", "krise"), "Krisenzeit");
}

TEST(Listenzeile, DetailCutsEndOnCharacterBoundaries) {
  for (int n = 0; n < 8; ++n) {
    const std::string v = std::string(static_cast<std::size_t>(n), 'x') + Mal("ä", 100) + " Krise " + Mal("ö", 100);
    const std::string d = Detailzeile(v, "krise");
    EXPECT_TRUE(GueltigesUtf8(d)) << n << " " << d;
    EXPECT_TRUE(Enthaelt(d, "Krise")) << n;
    EXPECT_TRUE(GueltigesUtf8(Detailzeile(v, ""))) << n;
  }
}

TEST(Listenzeile, PictureOfTheRow) {
  EXPECT_EQ(ListenbildFuer("*", "999"), Listenbild::Pin);
  EXPECT_EQ(ListenbildFuer("", "999"), Listenbild::Pin);
  EXPECT_EQ(ListenbildFuer("*", "202401010000"), Listenbild::Stern);
  EXPECT_EQ(ListenbildFuer("", "000"), Listenbild::Keins);
}

}  // namespace
}  // namespace zt

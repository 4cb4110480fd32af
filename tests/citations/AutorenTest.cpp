#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "citations/Autoren.h"
#include "store/Tabellen.h"
#include "store/Texte.h"

namespace zt {
namespace {

const std::string kZwei = "Kestrand, Talvin A.; Dorsek, Miren";
const std::string kDrei = "Kestrand, Talvin A.; Dorsek, Miren; Vell, Oskar";

struct Fall {
  std::string autoren, muster, umkehren, alle, erwartet;
};

// Separators ", " and " & ", et-al text " et al." throughout.
TEST(AutorenFormatieren, ElevenFormatsNormalAndReversed) {
  const std::vector<Fall> faelle = {
      {kZwei, "Kestrand, Talvin A.", "false", "false", "Kestrand, Talvin A. & Dorsek, Miren"},
      {kZwei, "Kestrand, Talvin A.", "true", "false", "Kestrand, Talvin A. & Miren Dorsek"},
      {kZwei, "Kestrand, T. A.", "false", "false", "Kestrand, T. A. & Dorsek, M."},
      {kZwei, "Kestrand, T. A.", "true", "false", "Kestrand, T. A. & M. Dorsek"},
      {kZwei, "Kestrand, T.A.", "false", "false", "Kestrand, T.A. & Dorsek, M."},
      {kZwei, "Kestrand, T.A.", "true", "false", "Kestrand, T.A. & M. Dorsek"},
      {kZwei, "Kestrand, TA", "false", "false", "Kestrand, TA & Dorsek, M"},
      {kZwei, "Kestrand, TA", "true", "false", "Kestrand, TA & M Dorsek"},
      {kZwei, "Kestrand TA", "false", "false", "Kestrand TA & Dorsek M"},
      {kZwei, "Kestrand TA", "true", "false", "Kestrand TA & M Dorsek"},
      {kZwei, "Talvin A. Kestrand", "false", "false", "Talvin A. Kestrand & Miren Dorsek"},
      {kZwei, "Talvin A. Kestrand", "true", "false", "Talvin A. Kestrand & Dorsek, Miren"},
      {kZwei, "T. A. Kestrand", "false", "false", "T. A. Kestrand & M. Dorsek"},
      {kZwei, "T. A. Kestrand", "true", "false", "T. A. Kestrand & Dorsek, M. "},  // the blank of IPL stays
      {kZwei, "T.A. Kestrand", "false", "false", "T.A. Kestrand & M. Dorsek"},
      {kZwei, "T.A. Kestrand", "true", "false", "T.A. Kestrand & Dorsek, M."},
      {kZwei, "TA Kestrand", "false", "false", "TA Kestrand & M Dorsek"},
      {kZwei, "TA Kestrand", "true", "false", "TA Kestrand & Dorsek M"},
      {kZwei, "Kestrand", "false", "false", "Kestrand & Dorsek"},
      {kZwei, "Kestrand", "true", "false", "Kestrand & Dorsek"},
      {kZwei, "Kestrand Talvin A", "false", "false", "Kestrand Talvin A. & Dorsek Miren"},
      {kZwei, "Kestrand Talvin A", "true", "false", "Kestrand Talvin A. & Miren Dorsek"},
      // Only the exact text counts: no format, no names; "TRUE" is not "true".
      {kZwei, "kestrand, talvin a.", "false", "false", ""},
      {kZwei, "Kestrand, Talvin A.", "TRUE", "false", "Kestrand, Talvin A. & Dorsek, Miren"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(AutorenFormatieren(f.autoren, f.muster, ", ", " & ", f.umkehren, " et al.", f.alle), f.erwartet)
        << f.autoren << " / " << f.muster << " / " << f.umkehren;
}

TEST(AutorenFormatieren, CutListsAndOddLists) {
  const std::vector<Fall> faelle = {
      // Three names: cut to the first name unless all authors are wanted.
      {kDrei, "Kestrand, Talvin A.", "false", "false", "Kestrand, Talvin A. et al."},
      {kDrei, "Kestrand, T. A.", "false", "TRUE", "Kestrand, T. A. et al."},
      {kDrei, "Kestrand, Talvin A.", "false", "true", "Kestrand, Talvin A., Dorsek, Miren & Vell, Oskar"},
      {kDrei, "Kestrand, Talvin A.", "true", "true", "Kestrand, Talvin A., Dorsek, Miren & Oskar Vell"},
      {kDrei, "Kestrand, T. A.", "false", "true", "Kestrand, T. A., Dorsek, M. & Vell, O."},
      {kDrei, "T. A. Kestrand", "true", "true", "T. A. Kestrand, M. Dorsek & Vell, O. "},
      {kDrei, "unbekannt", "false", "false", " et al."},
      // An open list is always cut, even with all authors; without ";" the first name is empty.
      {"Kestrand, T.; Dorsek, M.; ...", "Kestrand, T. A.", "false", "true", "Kestrand, T. et al."},
      {"Kestrand, T. ...", "Kestrand, Talvin A.", "false", "true", ",  et al."},
      // No comma anywhere: unchanged but for "_", never cut.
      {"World Bank", "Kestrand, T. A.", "false", "false", "World Bank"},
      {"World_Health_Organization; UNESCO; OECD ...", "TA Kestrand", "false", "false",
       "World Health Organization; UNESCO; OECD ..."},
      {"", "Kestrand, Talvin A.", "false", "false", ""},
      // "_" keeps a name together and becomes a blank at the end.
      {"van_der_Berg, Jan; Dorsek, M.", "TA Kestrand", "false", "false", "J van der Berg & M Dorsek"},
      // A trailing ";" counts two names, but the second is empty: no last separator.
      {"Kestrand, T.;", "Kestrand, Talvin A.", "false", "false", "Kestrand, T."},
      // Empty given names.
      {"Kestrand, ", "Kestrand, Talvin A.", "false", "false", "Kestrand, "},
      {"Kestrand, ", "Kestrand, T. A.", "false", "false", "Kestrand,"},
      {"Kestrand, ", "T. A. Kestrand", "false", "false", "Kestrand"},
      // A first name without a comma takes the surname up to the list's first comma.
      {"WHO; Kestrand, T.", "Kestrand, Talvin A.", "false", "false", "WHO; Kestrand,  & Kestrand, T."},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(AutorenFormatieren(f.autoren, f.muster, ", ", " & ", f.umkehren, " et al.", f.alle), f.erwartet)
        << f.autoren << " / " << f.muster;
  // The BibTeX form writes many names in full and joins them with " and ".
  std::string viele;
  for (int i = 1; i <= 993; ++i) viele += (i > 1 ? "; N" : "N") + std::to_string(i) + ", V";
  std::string ergebnis = AutorenFormatieren(viele, "Talvin A. Kestrand", " and ", " and ", "false", "", "true");
  EXPECT_TRUE(BeginntMit(ergebnis, "V N1 and V N2 and "));
  EXPECT_TRUE(EndetMit(ergebnis, " and V N993"));
  EXPECT_EQ(AutorenFormatieren(viele + "; N994, V", "Talvin A. Kestrand", " and ", " and ", "false", "", "true"),
            "V N1");
}

TEST(AutorenListe, CountSurnameGivenNames) {
  EXPECT_EQ(AutorenAnzahl(""), 1);
  EXPECT_EQ(AutorenAnzahl("Kestrand, T."), 1);
  EXPECT_EQ(AutorenAnzahl(kDrei), 3);
  EXPECT_EQ(AutorenAnzahl("Kestrand, T.;"), 2);
  EXPECT_EQ(AutorenAnzahl("Kestrand, T. ..."), 1000);

  struct N {
    std::string liste, nachname, vorname;
  };
  const std::vector<N> faelle = {
      {kZwei, "Kestrand", "Talvin A."},
      {" Kestrand , T.", "Kestrand", "T."},
      {"   Kestrand, T.", "Kestrand", "T."},
      {"Kestrand,T.", "Kestrand", "T."},
      {"Kestrand,  T.", "Kestrand", " T."},
      {"World Bank", "World Bank", ""},
      {"WHO; Kestrand, T.", "WHO; Kestrand", ""},
      {"Kestrand, ", "Kestrand", ""},
      {"", "", ""},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Nachname(f.liste), f.nachname) << f.liste;
    EXPECT_EQ(Vorname(f.liste), f.vorname) << f.liste;
  }
}

TEST(AutorenListe, ThreeInitialsForms) {
  struct I {
    std::string liste, punktLeer, punkt, nackt;
  };
  const std::vector<I> faelle = {
      {kZwei, "T. A. ", "T.A.", "TA"},
      {"Kestrand, Talvin  A.", "T. A. ", "T.A.", "T A"},  // two blanks
      {"\xC3\x96zt\xC3\xBCrk, \xC3\x9Cmit \xC5\x81ukasz", "\xC3\x9C. \xC5\x81. ", "\xC3\x9C.\xC5\x81.",
       "\xC3\x9C\xC5\x81"},  // a two-byte character stays whole
      {"Sartre, Jean-Paul", "J. ", "J.", "J"},
      {"Kestrand", "", "", ""},
      {"Kestrand, ", "", "", ""},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(InitialenPunktLeer(f.liste), f.punktLeer) << f.liste;
    EXPECT_EQ(InitialenPunkt(f.liste), f.punkt) << f.liste;
    EXPECT_EQ(Initialen(f.liste), f.nackt) << f.liste;
  }
  EXPECT_EQ(AutorenFormatieren("\xC3\x96zt\xC3\xBCrk, \xC3\x9Cmit; Dorsek, Miren", "Kestrand, T. A.", ", ", " & ",
                               "false", "", "false"),
            "\xC3\x96zt\xC3\xBCrk, \xC3\x9C. & Dorsek, M.");
}

TEST(AutorenListe, ShortAuthorKey) {
  TabellenEinrichten(10);
  const std::vector<std::pair<std::string, std::string>> faelle = {
      {kZwei, "Kestrand/Dorsek"},
      {kDrei, "Kestrand et al."},
      {"Kestrand, Talvin A.", "Kestrand"},
      {"", "o.V."},
      {"o.A.", "o.A."},
      {"World Bank", "World Bank"},
      {" Kestrand, T.;  Dorsek ,M.", "Kestrand/Dorsek"},
      {"M\xC3\xBCller, Hans; \xC3\x96hler, B.", "Mueller/Oehler"},
      // Exactly 22 bytes: cut to 18 and "...".
      {"WHO; Kestrand, T.", "WHO; Kestrand/Kest..."},
      // Bytes are counted before the transliteration: 20 bytes stay whole (and grow after it),
      // 21 bytes of 17 characters are cut.
      {"Kestrandsonnenbe\xC3\xBCrg, T.", "Kestrandsonnenbeuerg"},
      {"M\xC3\xBC\xC3\x9Figg\xC3\xA4nger, A.; \xC3\x96hler, B.", "Muessiggaenger/Oeh..."},
      {"\xC3\x84\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6\xC3\xBC\xC3\xA4\xC3\xB6, X.",
       "Aeoeueaeoeueaeoeue..."},
      // A character that the cut at byte 18 would split is left out whole.
      {"Kestrandsonnenber\xC3\xBCrg, T.", "Kestrandsonnenber..."},
  };
  for (const auto& f : faelle) {
    Literatur(3, lit::Autor) = f.first;
    EXPECT_EQ(KurzAutor(3), f.second) << f.first;
  }
  TabellenZuruecksetzen();
}

TEST(TexteZeichen, CharacterLengthAndCut) {
  const std::string s = "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80";  // a, ü, €, an emoji
  EXPECT_EQ(ZeichenLaenge(s, 0), 1u);
  EXPECT_EQ(ZeichenLaenge(s, 1), 2u);
  EXPECT_EQ(ZeichenLaenge(s, 3), 3u);
  EXPECT_EQ(ZeichenLaenge(s, 6), 4u);
  EXPECT_EQ(ZeichenLaenge(s, 2), 1u);  // a continuation byte
  EXPECT_EQ(ZeichenLaenge(s, 10), 0u);
  EXPECT_EQ(ZeichengenauKuerzen(s, 2), "a");
  EXPECT_EQ(ZeichengenauKuerzen(s, 3), "a\xC3\xBC");
  EXPECT_EQ(ZeichengenauKuerzen(s, 9), "a\xC3\xBC\xE2\x82\xAC");
  EXPECT_EQ(ZeichengenauKuerzen(s, 99), s);
  EXPECT_EQ(ZeichengenauKuerzen("ab\xFF", 3), "ab\xFF");  // a stray byte counts as one
}

}  // namespace
}  // namespace zt

/*
 * Tests the text helpers: tolerant number reading, platform paths, splitting words off at blanks
 * and other marks, letter and digit filters, clean-up replacements, the umlaut encodings, RTF
 * escaping, words at a UTF-16 caret and small string helpers. Each test stands alone, and most
 * call a helper with literal input and compare the exact bytes it returns. The path test needs its
 * test platform frame in place before the first call. The last test checks that replacing and word
 * splitting stay fast on a four-megabyte input.
 */
#include <gtest/gtest.h>

#include "store/Texte.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

// As the table shows, digits are gathered from across the text ("1a2b3" gives 123), values above
// the int32 range clamp to its top, and "-7a" keeps no sign where "-7" does.
TEST(ZahlAusText, TolerantConversion) {
  struct Fall {
    const char* text;
    std::int32_t zahl;
  } faelle[] = {
      {"", 0},
      {"abc", 0},
      {"-7", -7},
      {"-7a", 7},
      {"12", 12},
      {"12 Jahre", 12},
      {"+5", 5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", 2147483647},
      {"99999999999", 2147483647},
      {"x99999999999999999999", 2147483647},
      {"1a2b3", 123},
      {"-", 0},
  };
  for (const auto& f : faelle) EXPECT_EQ(ZahlAusText(f.text), f.zahl) << f.text;
}

TEST(Pfade, LinuxTagAndProgramFolder) {
  // The executable path is set on the frame before ProgrammVerzeichnis reads it, and the last
  // check expects the frame's pumpen count to be exactly one after these calls.
  test::PlattformRahmen r;
  r.p.exe = "/opt/zettora/zettora";
  EXPECT_EQ(Betriebssystem(), "linux");
  EXPECT_EQ(Pfadtrenner("linux"), "/");
  EXPECT_EQ(Pfadtrenner("win"), "\\");
  EXPECT_EQ(ProgrammVerzeichnis(), "/opt/zettora/");
  EXPECT_EQ(r.p.pumpen, 1);
}

TEST(Woerter, ErstesUndLetztesWort) {
  EXPECT_EQ(ErstesWort("   Haus am See"), "Haus");
  EXPECT_EQ(ErstesWort("Zeile1\r\nZeile2 mit Blank"), "Zeile1");
  EXPECT_EQ(ErstesWort("Erste\nzweite"), "Erste");
  EXPECT_EQ(ErstesWort(""), "");
  // A dot also ends a word: "Titel.42" gives "42", and a trailing "T." leaves nothing after it.
  EXPECT_EQ(LetztesWort("Kestrand, T."), "");
  EXPECT_EQ(LetztesWort("/tmp/ideen/Mein Titel.42"), "42");
  EXPECT_EQ(LetztesWort("Wort"), "Wort");
  EXPECT_EQ(LetztesWort("eins zwei\r\ndrei"), "drei");
  EXPECT_EQ(LetztesWort("zeile\r\n"), "zeile");  // trimmed before the replacements
  // Each step keeps at most 10000 bytes after the first blank.
  std::string lang = "a " + std::string(20000, 'x');
  // 20000 bytes follow the first blank, so the 10000-byte cap applies.
  EXPECT_EQ(LetztesWort(lang).size(), 10000u);
  EXPECT_EQ(OhneErstesWort("Wort"), "");
  EXPECT_EQ(OhneErstesWort("Eins    zwei drei  "), "zwei drei");
  // 200000 bytes follow the blank, yet only 99999 come back, so OhneErstesWort keeps a different
  // cap.
  EXPECT_EQ(OhneErstesWort("a " + std::string(200000, 'y')).size(), 99999u);
  EXPECT_EQ(TabsEntfernen("\tA\tB \t"), "A B");
}

// Hyphens and colons also end the last word ("Meier-Schulz" gives "Meier", "b:c" gives "b"), a
// trailing dot is dropped, and outer blanks are trimmed first.
TEST(Woerter, OhneLetztesWort) {
  struct Fall {
    const char* text;
    const char* ergebnis;
  } faelle[] = {
      {"Kestrand, Talvin", "Kestrand,"},
      {"Das ist gut", "Das ist"},
      {"Einwort", "Einwort"},
      {"Max Meier-Schulz", "Max Meier"},
      {"Titel: Untertitel x", "Titel: Untertitel"},
      {"Titel:Untertitel x", "Titel:Untertitel"},
      {"a b:c", "a b"},
      {"Ende.", "Ende"},
      {"", ""},
      {"  eins zwei  ", "eins"},
  };
  for (const auto& f : faelle) EXPECT_EQ(OhneLetztesWort(f.text), f.ergebnis) << f.text;
  EXPECT_EQ(OhneLetztesZeichen("abc"), "ab");
  EXPECT_EQ(OhneLetztesZeichen(""), "");
}

TEST(Filter, ZiffernUndBuchstaben) {
  // Empty input gives "0", while input without digits gives "".
  EXPECT_EQ(NurZiffern(""), "0");
  EXPECT_EQ(NurZiffern("abc"), "");
  EXPECT_EQ(NurZiffern("a1b2-3"), "123");
  EXPECT_EQ(NurBuchstaben("Kapitel 3 neu"), "Kapitel  neu");
  // The two bytes of the capital umlaut, the comma, the digit, the dot, CR and LF are all dropped;
  // only ASCII letters and blanks stay, which leaves "bung ".
  EXPECT_EQ(NurBuchstaben("\xC3\x9C"
                          "bung, 1.\r\n"),
            "bung ");
  EXPECT_EQ(NurBuchstaben("AbZz"), "AbZz");
}

TEST(Ersetzungen, MarkdownAndImport) {
  EXPECT_EQ(MarkdownZeichenEntfernen("# Kopf\r\n- Punkt"), "Kopf  Punkt");
  EXPECT_EQ(MarkdownZeichenEntfernen("a    b"), "a  b");  // one pass only
  // "-", LF and form feed each become a blank, and "¤" is dropped.
  EXPECT_EQ(ImportZeichenBereinigen("Wirt-\nschaft\f\xC2\xA4"
                                    "x"),
            "Wirt  schaft x");
  EXPECT_EQ(UmlauteUmschreiben("\xC3\x84rger \xC3\xBC"
                               "ber Stra\xC3\x9F"
                               "e"),
            "Aerger ueber Strasse");
}

// The seven umlauts: real form, double-encoded form, RTF escape.
struct Umlaut {
  const char* echt;
  const char* doppelt;
  const char* rtf;
};
// Each row holds one umlaut in its three forms, and the loop below checks that the helpers turn
// each form into the others.
const Umlaut kUmlaute[] = {
    {"\xC3\xA4", "\xC3\x83\xC2\xA4", "\\'e4"},     {"\xC3\xB6", "\xC3\x83\xC2\xB6", "\\'f6"},
    {"\xC3\xBC", "\xC3\x83\xC2\xBC", "\\'fc"},     {"\xC3\x9F", "\xC3\x83\xC5\xB8", "\\'df"},
    {"\xC3\x84", "\xC3\x83\xE2\x80\x9E", "\\'c4"}, {"\xC3\x96", "\xC3\x83\xE2\x80\x93", "\\'d6"},
    {"\xC3\x9C", "\xC3\x83\xC5\x93", "\\'dc"},
};

TEST(Umlaute, DoubleEncodedTable) {
  for (const auto& u : kUmlaute) {
    std::string echt = u.echt, doppelt = u.doppelt, rtf = u.rtf;
    EXPECT_EQ(Utf8Reparieren("x" + doppelt + "y"), "x" + echt + "y") << rtf;
    EXPECT_EQ(UmlauteNachRtf(echt + doppelt), rtf + rtf);
    // Both the real form and the RTF escape map to the double-encoded bytes.
    EXPECT_EQ(NachUtf8Bytes(echt), doppelt);
    EXPECT_EQ(NachUtf8Bytes(rtf), doppelt);
    EXPECT_EQ(RtfText(echt), rtf);
  }
  EXPECT_EQ(Utf8Reparieren("Gr\xC3\xBC\xC3\x9F"
                           "e"),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
}

TEST(Rtf, EscapesRecordText) {
  // Braces and backslashes get a backslash, so record text cannot open RTF groups or control
  // words.
  EXPECT_EQ(RtfText("{\\field{\\*\\fldinst x}}"), "\\{\\\\field\\{\\\\*\\\\fldinst x\\}\\}");
  EXPECT_EQ(RtfText("M\xC3\xBCller"), "M\\'fcller");
  EXPECT_EQ(RtfText("\xC3\xA9"), "\\u233?");                      // é
  EXPECT_EQ(RtfText("\xE2\x82\xAC"), "\\u8364?");                 // €
  EXPECT_EQ(RtfText("\xEF\xBC\x81"), "\\u-255?");                 // U+FF01, signed code unit
  // U+1F600 becomes the surrogates D83D and DE00, that is 55357 − 65536 = −10179 and 56832 − 65536
  // = −8704.
  EXPECT_EQ(RtfText("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?");  // U+1F600, a surrogate pair
}

TEST(WortAmCursor, Utf16Caret) {
  std::u16string t = u"Haus am See";
  EXPECT_EQ(WortAmCursor(t, 0), "Haus");
  EXPECT_EQ(WortAmCursor(t, 2), "Haus");
  // The caret counts UTF-16 units; a caret just after a word's end still picks that word.
  EXPECT_EQ(WortAmCursor(t, 4), "Haus");
  EXPECT_EQ(WortAmCursor(t, 5), "am");
  EXPECT_EQ(WortAmCursor(t, 11), "See");
  // A caret between two blanks touches no word and gives "".
  EXPECT_EQ(WortAmCursor(u"a  b", 2), "");
  EXPECT_EQ(WortAmCursor(u"x (note://12_Titel), y", 5), "(note://12_Titel),");
  // "Grüße" in UTF-16 has five units; a character beyond U+FFFF has two.
  std::u16string u = u"Gr\u00FC\u00DFe \U0001F600x z";
  EXPECT_EQ(WortAmCursor(u, 3),
            "Gr\xC3\xBC\xC3\x9F"
            "e");
  // Unit 7 lies inside the surrogate pair of the emoji at units 6 and 7, and the word still comes
  // back whole, as UTF-8.
  EXPECT_EQ(WortAmCursor(u, 7), "\xF0\x9F\x98\x80x");
  EXPECT_EQ(WortAmCursor(u"Zeile\r\nzwei", 5), "Zeile");
  EXPECT_EQ(WortAmCursor(u"Zeile\r\nzwei", 7), "zwei");
}

TEST(Hilfen, ContainsTrimLinesLowerCase) {
  EXPECT_FALSE(Enthaelt("abc", ""));
  EXPECT_FALSE(Enthaelt("", ""));
  EXPECT_TRUE(Enthaelt("abc", "bc"));
  EXPECT_EQ(Trimmen("\x01\t a b \r\n"), "a b");
  // Matches are replaced left to right without overlap, so "aaa" gives "ba".
  EXPECT_EQ(Ersetzen("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ZeilenTeilen("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
  // Inner empty lines are kept, but a trailing line break adds no empty last line.
  EXPECT_EQ(ZeilenTeilen("a\r\n\r\nb\r\n"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ZeilenTeilen(""), std::vector<std::string>{});
  EXPECT_EQ(Kleinbuchstaben("\xC3\x84RGER \xC3\x9C"
                            "BER \xCE\xA3 ABC"),
            "\xC3\xA4rger \xC3\xBC"
            "ber \xCF\x83 abc");
  EXPECT_EQ(Kleinbuchstaben("\xC4\xB0"), "i\xCC\x87");
  EXPECT_EQ(Kleinbuchstaben("A\xFF"
                            "B"),
            "a\xFF"
            "b");  // invalid bytes stay
  EXPECT_EQ(AusUtf16(NachUtf16("Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80")), "Gr\xC3\xBC\xC3\x9F \xF0\x9F\x98\x80");
  // "ü" takes two bytes but one UTF-16 unit, so byte 2 is unit 1, and BytePosition maps it back.
  EXPECT_EQ(Utf16Position("\xC3\xBC"
                          "a",
                          2),
            1);
  EXPECT_EQ(BytePosition("\xC3\xBC"
                         "a",
                         1),
            2u);
}

TEST(Texte, LinearOnLargeInput) {
  // Quadratic replacements would take minutes here.
  std::string gross(4'000'000, 'a');
  // A blank at every third byte gives over a million words and matches.
  for (std::size_t i = 0; i < gross.size(); i += 3) gross[i] = ' ';
  EXPECT_EQ(Ersetzen(gross, " ", "-").size(), gross.size());
  EXPECT_FALSE(LetztesWort(gross).empty());
  EXPECT_FALSE(OhneLetztesWort(gross).empty());
}

}  // namespace
}  // namespace zt

/*
 * Tests manuscript compilation. ManuskriptUebersetzen finds marks of the form [=Id#Page-Label=] in
 * RTF, LaTeX or LyX text and replaces each with a citation built from the source's record and the
 * citation style. It returns a Kompilat holding the copy, an RTF appendix of the cited sources and
 * counts of sources and marks. ManuskriptKompilieren does the same for a file, writing the
 * _compiled copy and the _appendix RTF next to it and reporting through messages. The tests cover
 * marks split by word processors, unclosed marks, bracket groups that are not marks and escaping
 * per format, and two tests round-trip real files through soffice and unrtf.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "citations/Manuskript.h"
#include "citations/Stil.h"
#include "store/Dateien.h"
#include "store/Meldungen.h"
#include "store/Tabellen.h"
#include "store/Texte.h"
#include "store/Zuruecksetzen.h"
#include "support/Datenordner.h"

namespace zt {
namespace {

// Runs a shell command; its standard output, or nothing when it failed.
std::optional<std::string> Ausfuehren(const std::string& befehl) {
  std::FILE* rohr = ::popen(befehl.c_str(), "r");
  if (!rohr) return std::nullopt;
  std::string aus;
  std::array<char, 4096> puffer;
  while (std::size_t n = std::fread(puffer.data(), 1, puffer.size(), rohr)) aus.append(puffer.data(), n);
  // A non-zero exit status counts as failure, so the caller gets nullopt rather than partial
  // output.
  if (::pclose(rohr) != 0) return std::nullopt;
  return aus;
}

// Wraps text in a span with style T1, which Textdokument defines as bold, so the word processor
// gives that text a run of its own.
std::string Fett(const std::string& text) { return "<text:span text:style-name=\"T1\">" + text + "</text:span>"; }

// The manuscript as the word processor's own flat file format.
std::string Textdokument(const std::string& absaetze) {
  return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles><style:style style:name="T1" style:family="text">
<style:text-properties fo:font-weight="bold"/></style:style></office:automatic-styles>
<office:body><office:text>)" +
         absaetze + "</office:text></office:body></office:document>\n";
}

// The appendix when nothing resolved: only the header and the closing paragraph.
const std::string kLeererAnhang = "{\\rtf1\\ansi \r\n\\par }}\r\n";

// One source row for the fixture; typ defaults to Buch.
struct Quelle {
  std::string id, autor, jahr, titel, typ = "Buch";
};

class Manuskript : public ::testing::Test {
 protected:
  // Citations default to the Kestrand (1970) form. Every type from stil::Buch to stil::Webseite
  // gets author, year in parentheses and an italic title, and Artikel adds a bold journal as
  // position 4. Setting row 1's journal relies on source 1234 landing in the first free row.
  void SetUp() override {
    ProgrammZuruecksetzen();
    d.emplace(200);
    StilQuellenHinweisTyp() = "Kestrand (1970)";
    StilAutorFormat() = "Kestrand, Talvin A.";
    StilHgFormat() = "Kestrand, Talvin A.";
    StilTrenner() = "; ";
    StilLetzterTrenner() = " & ";
    StilUmkehren() = "false";
    StilEtAl() = " et al.";
    StilAlleAutoren() = "false";
    for (int t = stil::Buch; t <= stil::Webseite; ++t) {
      Position(t, 1, "", "", "Autor", " ");
      Position(t, 2, "", "(", "Jahr", "). ");
      Position(t, 3, "kursiv", "", "Titel", ".");
    }
    Position(stil::Artikel, 4, "fett", " ", "Zeitschrift", "");
    Quellen({{"1234", "Kestrand, Talvin A.", "1970", "The Market for Lemons", "Artikel"},
             {"77", "Müller, Hans; Dorsek, Anna", "2001", "Zweite Studie"},
             {"5", "WHO; UNESCO", "2020", "Bericht"},
             {"6", "Abel, A.; Brandt, B.; Conrad, C.", "1999", "Viele"},
             {"7", "Zuckerbergmannsdorfer, Z.", "2010", "Lang"}});
    Literatur(1, lit::Zeitschrift) = "QJE";
  }
  void TearDown() override { d.reset(); }

  void Position(int t, int k, const std::string& format, const std::string& praefix, const std::string& feld,
                const std::string& suffix) {
    Stil[t][stil::Format][k] = format;
    Stil[t][stil::Praefix][k] = praefix;
    Stil[t][stil::Feldname][k] = feld;
    Stil[t][stil::Suffix][k] = suffix;
  }
  // Puts each source into the next row Literatur.frei reports as free, starting at row 1. r is not
  // advanced after a write, so the loop relies on a written row no longer being free; a second
  // call therefore adds rows after the fixture's instead of overwriting them.
  void Quellen(const std::vector<Quelle>& quellen) {
    int r = 1;
    for (const Quelle& q : quellen) {
      while (!Literatur.frei(r)) ++r;
      Literatur(r, lit::Id) = q.id;
      Literatur(r, lit::Autor) = q.autor;
      Literatur(r, lit::Jahr) = q.jahr;
      Literatur(r, lit::Titel) = q.titel;
      Literatur(r, lit::Typ) = q.typ;
    }
  }
  // Returns only the translated copy, as RTF unless another format is given.
  std::string kopie(const std::string& text, ManuskriptArt art = ManuskriptArt::Rtf) {
    return ManuskriptUebersetzen(text, art).kopie;
  }
  std::optional<test::Datenordner> d;
};

// Bracket groups that are not marks ([1], [vgl.], [a=b], [N = 120]) pass through byte for byte,
// marken stays 0 and the appendix has no entries.
TEST_F(Manuskript, WithoutMarksTheCopyIsIdenticalAndTheAppendixMinimal) {
  const std::string text = "{\\rtf1\\ansi Fu\\'dfnote [1], [vgl.] und [a=b] und [N = 120]\r\n\\par }";
  Kompilat k = ManuskriptUebersetzen(text, ManuskriptArt::Rtf);
  EXPECT_EQ(k.kopie, text);
  EXPECT_EQ(k.anhang, kLeererAnhang);
  EXPECT_EQ(k.marken, 0);
}

// For each citation style, #12 adds the page after a comma, and #0 prints the same as no page.
TEST_F(Manuskript, WrittenCitationsOfEachStyleWithAndWithoutPage) {
  const struct {
    const char *form, *mitSeite, *ohneSeite;
  } faelle[] = {
      {"Kestrand (1970)", "Kestrand (1970, 12)", "Kestrand (1970)"},
      {"(Kestrand 1970)", "(Kestrand 1970, 12)", "(Kestrand 1970)"},
      {"Kestrand 1970", "Kestrand 1970, 12", "Kestrand 1970"},
      {"[1]", "[1], 12", "[1]"},
  };
  for (const auto& f : faelle) {
    StilQuellenHinweisTyp() = f.form;
    EXPECT_EQ(kopie("Wie [=1234#12-Kestrand (1970)=] zeigt"), std::string("Wie ") + f.mitSeite + " zeigt") << f.form;
    EXPECT_EQ(kopie("Wie [=1234-Kestrand (1970)=] zeigt"), std::string("Wie ") + f.ohneSeite + " zeigt") << f.form;
    EXPECT_EQ(kopie("Wie [=1234#0-Kestrand (1970)=] zeigt"), std::string("Wie ") + f.ohneSeite + " zeigt") << f.form;
  }
}

// The label text in the mark is ignored and rebuilt from the record. Two authors are joined by /,
// three or more become the first and et al., names without a comma stay whole, and a long surname
// is cut to 12 characters followed by "...".
TEST_F(Manuskript, LabelsOfNameLists) {
  EXPECT_EQ(kopie("[=77-M=] [=5-W=] [=6-A=] [=7-Z=]", ManuskriptArt::Lyx),
            "Müller/Dorsek (2001) WHO/UNESCO (2020) Abel et al. (1999) Zuckerbergma... (2010)");
  // RTF takes the label through the RTF escape.
  EXPECT_EQ(kopie("[=77-Mueller (2001)=]"), "M\\'fcller/Dorsek (2001)");
}

// Style [1] numbers sources by first citation: 77 is 1, 1234 is 2 and 5 is 3, and a repeat reuses
// its number. quellen counts distinct sources and marken counts marks, and the appendix lists the
// entries in number order, each after its number.
TEST_F(Manuskript, NumbersInTheOrderOfFirstCitation) {
  StilQuellenHinweisTyp() = "[1]";
  Kompilat k = ManuskriptUebersetzen("a [=77-M=] b [=1234#3-K=] c [=77#9-M=] d [=5-W=]", ManuskriptArt::Rtf);
  EXPECT_EQ(k.kopie, "a [1] b [2], 3 c [1], 9 d [3]");
  EXPECT_EQ(k.quellen, 3);
  EXPECT_EQ(k.marken, 4);
  EXPECT_EQ(k.anhang,
            "{\\rtf1\\ansi \r\n"
            "\\par [1] {M\\'fcller, Hans & Dorsek, Anna }({2001). }{\\i Zweite Studie.}\r\n"
            "\\par [2] {Kestrand, Talvin A. }({1970). }{\\i The Market for Lemons.} {\\b QJE}\r\n"
            "\\par [3] {WHO; UNESCO }({2020). }{\\i Bericht.}\r\n"
            "\\par }}\r\n");
}

// The appendix sorts by label, so Kestrand (1970) comes before Müller/Dorsek (2001). Three sources
// share Kestrand (1970): by first citation, 302 keeps the plain year, 1234 gets b and 301 gets c,
// in the copy as in the appendix.
TEST_F(Manuskript, AppendixInLabelOrderAndEqualLabelsGetLetters) {
  Quellen({{"301", "Kestrand, B.", "1970", "Zwei"}, {"302", "Kestrand, C.", "1970", "Drei"}});
  Kompilat k = ManuskriptUebersetzen("[=77-M=] [=302-K=] [=1234-K=] [=301#4-K=] [=1234-K=]", ManuskriptArt::Tex);
  // Equal labels keep the order of their first citation; the letters follow it.
  EXPECT_EQ(k.kopie, "Müller/Dorsek (2001) Kestrand (1970) Kestrand (1970b) Kestrand (1970c, 4) Kestrand (1970b)");
  EXPECT_EQ(k.anhang,
            "{\\rtf1\\ansi \r\n"
            "\\par {Kestrand, C. }({1970). }{\\i Drei.}\r\n"
            "\\par {Kestrand, Talvin A. }({1970b). }{\\i The Market for Lemons.} {\\b QJE}\r\n"
            "\\par {Kestrand, B. }({1970c). }{\\i Zwei.}\r\n"
            "\\par {M\\'fcller, Hans & Dorsek, Anna }({2001). }{\\i Zweite Studie.}\r\n"
            "\\par }}\r\n");
}

// Letter for the n-th repeat of a label, with n = 1 giving b; after z it goes to two letters, so
// 26 is aa and 27 is ab.
TEST_F(Manuskript, DisambiguationLetters) {
  const std::pair<int, const char*> faelle[] = {{1, "b"}, {2, "c"}, {24, "y"}, {25, "z"}, {26, "aa"}, {27, "ab"}};
  for (const auto& [n, buchstabe] : faelle) EXPECT_EQ(Unterscheidungsbuchstabe(n), buchstabe) << n;
}

// An Id with no source leaves the mark as typed and is not counted in quellen. LaTeX option
// brackets, [N = 120], display math and brackets inside an RTF field instruction are not marks.
TEST_F(Manuskript, UnknownIdsAndFalseMarksStayAsTheyAre) {
  Kompilat k = ManuskriptUebersetzen("x [=999-Niemand (2000)=] y [=1234-K=] z", ManuskriptArt::Rtf);
  EXPECT_EQ(k.kopie, "x [=999-Niemand (2000)=] y Kestrand (1970) z");
  EXPECT_EQ(k.quellen, 1);
  const std::string tex =
      "\\usepackage[margin=2.5cm]{geometry}\n"
      "\\includegraphics[width=3cm]{bild}\n"
      "Stichprobe [N = 120] und \\[ E = mc^2 \\]\n"
      "Wie [=1234#12-Kestrand (1970)=] zeigt.\n";
  EXPECT_EQ(kopie(tex, ManuskriptArt::Tex),
            "\\usepackage[margin=2.5cm]{geometry}\n"
            "\\includegraphics[width=3cm]{bild}\n"
            "Stichprobe [N = 120] und \\[ E = mc^2 \\]\n"
            "Wie Kestrand (1970, 12) zeigt.\n");
  EXPECT_EQ(kopie("\\par [N = 120] {\\field{\\*\\fldinst HYPERLINK [a=b]}}"),
            "\\par [N = 120] {\\field{\\*\\fldinst HYPERLINK [a=b]}}");
}

// A [ inside an open group restarts the search for a mark, so the earlier [ stays as text.
TEST_F(Manuskript, ASecondBracketStartsTheGroupAnew) {
  EXPECT_EQ(kopie("[siehe [=1234-K=] und"), "[siehe Kestrand (1970) und");
  EXPECT_EQ(kopie("[[=1234-K=]"), "[Kestrand (1970)");
}

// A group of 250 bytes before its =] is copied as text, and the mark after it still resolves.
TEST_F(Manuskript, LongGroupsAreCopied) {
  const std::string lang = "[" + std::string(250, 'x') + "=1234-K=] [=1234-K=]";
  EXPECT_EQ(kopie(lang), "[" + std::string(250, 'x') + "=1234-K=] Kestrand (1970)");
}

// A mark that lost its "]" must not take the text after it with it, whether the manuscript ends
// within 200 bytes or goes on far beyond.
TEST_F(Manuskript, UnclosedMarksStayAsTheyAre) {
  const std::string weiter = " und hier geht der Text weiter" + std::string(300, '.') + " im Original.";
  for (const std::string& text :
       {"[=1234-Kestrand (1970)" + weiter, std::string("Ende [=1234-K="), "[=1234-K" + weiter + " [=1234-K=]"}) {
    for (const ManuskriptArt art : {ManuskriptArt::Rtf, ManuskriptArt::Tex}) {
      // Only the third text ends in a complete mark: its 10 characters [=1234-K=] are replaced by
      // the citation and everything before stays, while the other two texts come back unchanged.
      const std::string erwartet =
          EndetMit(text, "[=1234-K=]") ? text.substr(0, text.size() - 10) + "Kestrand (1970)" : text;
      EXPECT_EQ(kopie(text, art), erwartet) << text;
    }
  }
}

// Marks that RTF writers split with control words, groups or dash escapes still resolve. Control
// words inside the mark are dropped, and when a mark spans groups, the braces it had opened are
// restored after the label, as in {a ...}{ b}.
TEST_F(Manuskript, MarksAsWordProcessorsSplitThem) {
  const struct {
    const char *text, *erwartet;
  } faelle[] = {
      {"{\\b [=1234-Kestrand (1970)=]}", "{\\b Kestrand (1970)}"},
      {"[=1234\\endash Kestrand (1970)=]", "Kestrand (1970)"},
      {"[=\\hich\\af0\\dbch\\af31505\\loch\\f0 1234-Kestrand (1970)=]", "Kestrand (1970)"},
      {"[{\\*\\xmlopen\\xmlns2{\\factoidname date}}=1234-Kestrand (1970)=]", "Kestrand (1970)"},
      // The digits split over runs; the group's open braces come back after the label.
      {"{a [=}{\\loch\\b\\loch\n12}{\\loch\n34#12-Kestrand (1970)=] b}", "{a Kestrand (1970, 12)}{ b}"},
      {"{a [}{\\loch\\b\\loch\n=77}{\\loch\n-M\\u252\\'fcller (2001)=] b}", "{a M\\'fcller/Dorsek (2001)}{ b}"},
      // A "-" that the word processor turned into a dash, with the character shown in its place.
      {"[=1234\\u8211\\'96Kestrand (1970)=]", "Kestrand (1970)"},
      {"[=1234#12\\u8211\\'96Kestrand (1970)=]", "Kestrand (1970, 12)"},
      {"[=1234\\u8212?Kestrand (1970)=]", "Kestrand (1970)"},
      {"[=1234{\\endash}Kestrand (1970)=]", "Kestrand (1970)"},
  };
  for (const auto& f : faelle) EXPECT_EQ(kopie(f.text), f.erwartet) << f.text;
}

// The command lines inside a mark are kept after the citation, each on its own line, so the font
// changes stay paired; the digits around them join into the Id 1234.
TEST_F(Manuskript, LyxMarksWithAFontChangeInside) {
  // LyX writes a font change as command lines of its own, also in the middle of an Id.
  EXPECT_EQ(kopie("Wie [=12\n\\series bold\n34\n\\series default\n#5-Kestrand (1970)=] zeigt", ManuskriptArt::Lyx),
            "Wie Kestrand (1970, 5)\n\\series bold\n\\series default\n zeigt");
  EXPECT_EQ(kopie("[=\n\\emph on\n77-M (2001)=]\n\\emph default\n", ManuskriptArt::Lyx),
            "Müller/Dorsek (2001)\n\\emph on\n\n\\emph default\n");
  EXPECT_EQ(kopie("[=1234-Kestrand (1970)=]", ManuskriptArt::Lyx), "Kestrand (1970)");
}

// LaTeX copies escape &, _ and % in labels; LyX copies keep them as they are.
TEST_F(Manuskript, LabelsInLatexAreEscaped) {
  Quellen({{"400", "Smith & Sons_Verlag", "20%", "T"}});
  EXPECT_EQ(kopie("[=400-S=]", ManuskriptArt::Tex), "Smith \\& Sons\\_Verlag (20\\%)");
  EXPECT_EQ(kopie("[=400-S=]", ManuskriptArt::Lyx), "Smith & Sons_Verlag (20%)");
}

// Outputs go next to the input, with _compiled or _appendix before the extension. The copy's
// extension is lower-cased, a dot in a folder name is not taken as the extension, and an input
// without one gets .rtf.
TEST_F(Manuskript, OutputNames) {
  EXPECT_EQ(KompilatPfad("/d/ms.rtf"), "/d/ms_compiled.rtf");
  EXPECT_EQ(AnhangPfad("/d/ms.rtf"), "/d/ms_appendix.rtf");
  EXPECT_EQ(KompilatPfad("/d/ms.lyx"), "/d/ms_compiled.lyx");
  EXPECT_EQ(KompilatPfad("/d/ms.TEX"), "/d/ms_compiled.tex");
  EXPECT_EQ(KompilatPfad("/d/a.tex/b.rtf"), "/d/a.tex/b_compiled.rtf");
  EXPECT_EQ(AnhangPfad("/d/a.tex/b.rtf"), "/d/a.tex/b_appendix.rtf");
  EXPECT_EQ(KompilatPfad("/d.x/ohne"), "/d.x/ohne_compiled.rtf");
}

// A .tex manuscript gets a .tex copy and an RTF appendix, no message, and progress reports
// starting at 1.
TEST_F(Manuskript, CommandWritesBothFiles) {
  d->schreiben("Arbeit.tex", "Wie [=1234#12-Kestrand (1970)=] zeigt.\n");
  std::vector<int> fortschritt;
  KompilierErgebnis e = ManuskriptKompilieren(d->pfad("Arbeit.tex"), [&](int p) { fortschritt.push_back(p); });
  EXPECT_TRUE(e.geschrieben);
  EXPECT_EQ(e.kopie, d->pfad("Arbeit_compiled.tex"));
  EXPECT_EQ(e.anhang, d->pfad("Arbeit_appendix.rtf"));
  EXPECT_EQ(d->lesen("Arbeit_compiled.tex"), "Wie Kestrand (1970, 12) zeigt.\n");
  EXPECT_TRUE(Enthaelt(d->lesen("Arbeit_appendix.rtf"), "{\\i The Market for Lemons.}"));
  EXPECT_TRUE(d->p.meldungen.empty());
  ASSERT_FALSE(fortschritt.empty());
  EXPECT_EQ(fortschritt.front(), 1);
}

// A missing manuscript whose name has an umlaut gives the umlaut warning first, then the
// missing-file message, and no file is written.
TEST_F(Manuskript, CommandReportsMissingManuscriptAndUmlauts) {
  KompilierErgebnis e = ManuskriptKompilieren(d->pfad("Kapitel_Übersicht.rtf"));
  EXPECT_FALSE(e.geschrieben);
  EXPECT_EQ(d->p.meldungen, (std::vector<std::string>{"Der Dateiname enthält Umlaute. Das kann zu Problemen führen",
                                                      "Die Manuskriptdatei existiert nicht."}));
  EXPECT_FALSE(DateiExistiert(d->pfad("Kapitel_Übersicht_compiled.rtf")));
}

// When the copy cannot be written, Fehler is thrown after the size notice, the old _compiled file
// keeps its content and no appendix is written. A failing appendix write throws as well.
TEST_F(Manuskript, CommandFailsLoudlyWhenACopyCannotBeWritten) {
  d->schreiben("ms.rtf", "[=1234-K=]");
  d->schreiben("ms_compiled.rtf", "alt");
  SchreibFehlerSimulieren = [](const std::string& pfad) { return EndetMit(pfad, "_compiled.rtf"); };
  EXPECT_THROW(ManuskriptKompilieren(d->pfad("ms.rtf")), Fehler);
  EXPECT_EQ(d->p.meldungen, std::vector<std::string>{"Einen Moment bitte. Die Datei ist etwas größer."});
  EXPECT_EQ(d->lesen("ms_compiled.rtf"), "alt");
  EXPECT_FALSE(DateiExistiert(d->pfad("ms_appendix.rtf")));

  SchreibFehlerSimulieren = [](const std::string& pfad) { return EndetMit(pfad, "_appendix.rtf"); };
  EXPECT_THROW(ManuskriptKompilieren(d->pfad("ms.rtf")), Fehler);
}

// Real documents: a manuscript typed in the word processor (LibreOffice Writer, headless) with
// marks partly in bold, so that it splits them over runs, saved as RTF; the compiled copy and
// the appendix read back by unrtf.
TEST_F(Manuskript, WordProcessorManuscriptCompilesAndReadsBack) {
  d->schreiben("Arbeit.fodt", Textdokument("<text:p>Wie gezeigt [=1234-Kestrand (1970)=] gilt das.</text:p>"
                                           "<text:p>Geteilt [=" +
                                           Fett("12") + "34#12-Kestrand (1970)=] und [" + Fett("=77") +
                                           "-Müller/Dorsek (2001)=] Ende.</text:p>"
                                           "<text:p>" +
                                           Fett("[=6#7-Abel et al. (1999)=]") +
                                           " und die Fußnote [1] bleibt, [=999-Niemand (2000)=] auch.</text:p>"
                                           "<text:p>Mit Strich [=1234#3–Kestrand (1970)=] Ende.</text:p>"));
  // A profile inside the data folder keeps soffice away from the user's own settings.
  const std::string profil = "file://" + d->pfad("lo-profil");
  auto lo = Ausfuehren("soffice -env:UserInstallation=" + profil + " --headless --convert-to rtf --outdir '" +
                       d->temp.ordner + "' '" + d->pfad("Arbeit.fodt") + "' 2>&1");
  // 2>&1 folds LibreOffice's errors into its output, which is shown when the conversion failed.
  ASSERT_TRUE(lo && DateiExistiert(d->pfad("Arbeit.rtf"))) << "LibreOffice Writer: " << lo.value_or("?");
  // The word processor did split the marks.
  EXPECT_FALSE(Enthaelt(d->lesen("Arbeit.rtf"), "[=1234#12"));

  KompilierErgebnis e = ManuskriptKompilieren(d->pfad("Arbeit.rtf"));
  ASSERT_TRUE(e.geschrieben);
  auto kopie = Ausfuehren("unrtf --text '" + e.kopie + "' 2>/dev/null");
  ASSERT_TRUE(kopie);
  EXPECT_TRUE(Enthaelt(*kopie, "Wie gezeigt Kestrand (1970) gilt das.")) << *kopie;
  EXPECT_TRUE(Enthaelt(*kopie, "Geteilt Kestrand (1970, 12) und ")) << *kopie;
  // The match starts after the umlaut, whose bytes in unrtf's output differ from the UTF-8 in this
  // source; the same holds for "Fu" below.
  EXPECT_TRUE(Enthaelt(*kopie, "ller/Dorsek (2001) Ende.")) << *kopie;
  EXPECT_TRUE(Enthaelt(*kopie, "Abel et al. (1999, 7) und die Fu")) << *kopie;
  EXPECT_TRUE(Enthaelt(*kopie, "[1] bleibt, [=999-Niemand (2000)=] auch.")) << *kopie;
  // The "-" became an en dash, which the word processor writes as a Unicode character.
  EXPECT_TRUE(Enthaelt(d->lesen("Arbeit.rtf"), "\\u8211")) << d->lesen("Arbeit.rtf");
  EXPECT_TRUE(Enthaelt(*kopie, "Mit Strich Kestrand (1970, 3) Ende.")) << *kopie;

  auto anhang = Ausfuehren("unrtf --text '" + e.anhang + "' 2>/dev/null");
  ASSERT_TRUE(anhang);
  // The appendix is sorted by label, so Abel et al. comes before Kestrand and Kestrand before
  // Müller/Dorsek; the unknown Id 999 never reaches it.
  const std::size_t a = anhang->find("Abel, A. et al. (1999)"), k = anhang->find("Kestrand, Talvin A. (1970)"),
                    m = anhang->find("Dorsek, Anna (2001)");
  EXPECT_NE(a, std::string::npos) << *anhang;
  EXPECT_NE(k, std::string::npos) << *anhang;
  EXPECT_NE(m, std::string::npos) << *anhang;
  EXPECT_LT(a, k);
  EXPECT_LT(k, m);
  EXPECT_TRUE(Enthaelt(*anhang, "The Market for Lemons.")) << *anhang;
  EXPECT_FALSE(Enthaelt(*anhang, "Niemand"));
}

TEST_F(Manuskript, LatexManuscriptChangesOnlyItsMarks) {
  const std::string vorspann =
      "\\documentclass{article}\n"
      "\\usepackage[margin=2.5cm]{geometry}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\begin{document}\n"
      "\\includegraphics[width=3cm]{bild}\n"
      "Die Stichprobe [N = 120] zeigt \\[ E = mc^2 \\] und ";
  // Only the two marks change. The preamble brackets, [N = 120] and display math stay as typed,
  // and the label with an umlaut is copied as UTF-8 without an escape.
  d->schreiben("Arbeit.tex", vorspann + "[=1234#12-Kestrand (1970)=], vgl. [=77-Mueller (2001)=].\n\\end{document}\n");
  KompilierErgebnis e = ManuskriptKompilieren(d->pfad("Arbeit.tex"));
  ASSERT_TRUE(e.geschrieben);
  EXPECT_EQ(d->lesen("Arbeit_compiled.tex"),
            vorspann + "Kestrand (1970, 12), vgl. Müller/Dorsek (2001).\n\\end{document}\n");
}

}  // namespace
}  // namespace zt

#include "app/Darstellung.h"

#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <utility>
#include <vector>

#include "platform/qt/QtPlattform.h"

namespace zt {
namespace {

using Lauf = std::pair<std::string, std::string>;

// The character attributes of a fragment, leaving out what the normal set gives: "B" bold,
// "I" italic, "U" underlined, then the colour, the background and the size where they differ.
std::string Merkmale(const QTextCharFormat& f, const Darstellungsvorgaben& v) {
  std::string m;
  if (f.fontWeight() >= QFont::Bold) m += "B";
  if (f.fontItalic()) m += "I";
  if (f.fontUnderline()) m += "U";
  if (f.foreground().color() != v.farbe) m += " " + S(f.foreground().color().name());
  if (f.background().color() != v.hintergrund) m += " bg" + S(f.background().color().name());
  if (static_cast<int>(f.fontPointSize()) != v.schriftgroesse)
    m += " " + std::to_string(static_cast<int>(f.fontPointSize()));
  return m;
}

// The rendered text as runs of equal attributes; paragraph breaks are runs of their own ("\n").
std::vector<Lauf> Laeufe(const QTextDocument& doc, const Darstellungsvorgaben& v) {
  std::vector<Lauf> l;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    if (b != doc.begin()) l.push_back({"\n", ""});
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const std::string text = S(it.fragment().text());
      const std::string m = Merkmale(it.fragment().charFormat(), v);
      if (!l.empty() && l.back().second == m && l.back().first != "\n")
        l.back().first += text;
      else
        l.push_back({text, m});
    }
  }
  return l;
}

struct Fall {
  std::string text;
  std::string suche;
  std::vector<Lauf> erwartet;
};

class Darstellung : public ::testing::Test {
 protected:
  std::vector<Lauf> rendern(const std::string& text, const std::string& suche = "", int a = 0, int n = 10000,
                            bool mitSchlagwoertern = false) {
    doc.setPlainText(Q(text));
    v.suchtext = Q(suche);
    DokumentFormatieren(doc, a, n, mitSchlagwoertern, v);
    return Laeufe(doc, v);
  }
  QTextBlockFormat absatz(int i) { return doc.findBlockByNumber(i).blockFormat(); }
  QTextDocument doc;
  Darstellungsvorgaben v;
};

TEST_F(Darstellung, CharacterSpans) {
  const std::string ende = " und noch ein Rest";
  const std::vector<Fall> faelle = {
      {"**fett** *kursiv*" + ende, "", {{"**", ""}, {"fett", "B"}, {"** *", ""}, {"kursiv", "I"}, {"*" + ende, ""}}},
      // A lone star ends the pass; the bold before it stays.
      {"**a** und * allein" + ende, "", {{"**", ""}, {"a", "B"}, {"** und * allein" + ende, ""}}},
      // A star within the last 10 characters starts nothing.
      {"Anfang **a** und *b*", "", {{"Anfang **", ""}, {"a", "B"}, {"** und *b*", ""}}},
      // Spans of no length are skipped.
      {"*** und **** und **" + ende, "", {{"*** und **** und **" + ende, ""}}},
      {"siehe note://12_Eine_Notiz, danach",
       "",
       {{"siehe ", ""}, {"note://12_Eine_Notiz,", "U #0000ff"}, {" danach", ""}}},
      {"x [=77#12-Kestrand (1970)=] y", "", {{"x ", ""}, {"[=77#12-Kestrand (1970)=]", "U #0000ff"}, {" y", ""}}},
      {"https://a.b/c\nweiter", "", {{"https://a.b/c", "U #0000ff"}, {"\n", ""}, {"weiter", ""}}},
      {"a #pin# b #pin#", "", {{"a #", ""}, {"pin", "U #ff0000"}, {"# b #pin#", ""}}},
      {"Ethik und Logik, ethisch",
       "eth LOG",
       {{"Eth", " bg#ffff00"},
        {"ik und ", ""},
        {"Log", " bg#ffff00"},
        {"ik, ", ""},
        {"eth", " bg#ffff00"},
        {"isch", ""}}},
      // Empty search words (blanks only) highlight nothing.
      {"a  b", "   ", {{"a  b", ""}}},
  };
  for (const auto& f : faelle) EXPECT_EQ(rendern(f.text, f.suche), f.erwartet) << f.text;
}

TEST_F(Darstellung, HeadingsAndListIndents) {
  EXPECT_EQ(rendern("# Titel\nText # kein"), (std::vector<Lauf>{{"# Titel", "B 14"}, {"\n", ""}, {"Text # kein", ""}}));
  EXPECT_EQ(absatz(0).topMargin(), 25);
  EXPECT_EQ(absatz(1).topMargin(), 5);
  EXPECT_EQ(absatz(1).rightMargin(), 10);

  rendern("1. eins\n- zwei\n12. drei\n-5 Grad");
  EXPECT_EQ(absatz(0).leftMargin(), 15);
  EXPECT_EQ(absatz(1).leftMargin(), 10);
  EXPECT_EQ(absatz(2).leftMargin(), 0);
  EXPECT_EQ(absatz(3).leftMargin(), 0);
  EXPECT_EQ(absatz(1).topMargin(), 0);
}

TEST_F(Darstellung, RenderingAParagraphResetsOnlyIt) {
  rendern("**alt** fett geblieben hier\n- Liste");
  EXPECT_EQ(absatz(1).leftMargin(), 10);
  // The list paragraph rendered alone keeps its indent; the first one keeps its bold.
  const int start = doc.findBlockByNumber(1).position();
  DokumentFormatieren(doc, start, 7, false, v);
  EXPECT_EQ(absatz(1).leftMargin(), 10);
  EXPECT_EQ(Laeufe(doc, v)[1], (Lauf{"alt", "B"}));
  // A range beyond the text reads nothing outside it.
  DokumentFormatieren(doc, 500, 10000, false, v);
  DokumentFormatieren(doc, -5, -3, false, v);
}

TEST_F(Darstellung, DarkSchemeColoursAndKeywords) {
  v.dunkel = true;
  v.schlagwoerter = {"", "Ethik"};
  EXPECT_EQ(rendern("ref://7_x ethik", "", 0, 10000, true),
            (std::vector<Lauf>{{"ref://7_x", "U #c0c0c0"}, {" ", ""}, {"ethik", " bg#ff9500"}}));
  // Without the keyword request only the search words are highlighted.
  EXPECT_EQ(rendern("ethik", "", 0, 10000, false), (std::vector<Lauf>{{"ethik", ""}}));
}

}  // namespace
}  // namespace zt

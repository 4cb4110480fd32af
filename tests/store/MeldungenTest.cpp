/*
 * Tests the message and question helpers against test::PlattformRahmen. That test platform records
 * messages, caption changes, sleeps, event pumps and question dialogs, and answers questions from
 * a queued list. The tests check message text, caption order, wait times and how buttons map to
 * results.
 */
#include <gtest/gtest.h>

#include "store/Meldungen.h"
#include "support/TestPlattform.h"

namespace zt {
namespace {

TEST(Meldungen, MessageAndCaptionMessage) {
  test::PlattformRahmen r;
  r.p.titel = "Zettora /daten/";
  EXPECT_TRUE(Meldung("Hallo"));
  EXPECT_EQ(r.p.meldungen, std::vector<std::string>{"Hallo"});
  // TitelMeldung puts the text into the caption, sleeps the given seconds as one wait (2 seconds
  // are recorded as 2000), pumps once and then restores the old caption.
  TitelMeldung("Datenbank exportiert", 2);
  EXPECT_EQ(r.p.titelVerlauf, (std::vector<std::string>{"Datenbank exportiert", "Zettora /daten/"}));
  EXPECT_EQ(r.p.schlafzeiten, std::vector<int>{2000});
  EXPECT_EQ(r.p.pumpen, 1);
  r.p.titelVerlauf.clear();
  TitelMeldung("kurz", 0);
  EXPECT_EQ(r.p.titelVerlauf, (std::vector<std::string>{"kurz", "Zettora /daten/"}));
}

TEST(Meldungen, WartenSleepsFourTimesPumpsSixAndRestoresCaption) {
  test::PlattformRahmen r;
  r.p.titel = "alt";
  std::vector<std::string> beimPumpenGesehen;
  // The hook records the caption seen at each pump and then overwrites it; Warten must still end
  // with the old caption, so it restores the caption after the last pump.
  r.p.beimPumpen = [&] {
    beimPumpenGesehen.push_back(r.p.titel);
    r.p.titel = "von anderem Handler";  // overwritten at the end of the wait
  };
  EXPECT_TRUE(Warten());
  // Four sleeps of 250 ms, with six pumps around them.
  EXPECT_EQ(r.p.schlafzeiten, (std::vector<int>{250, 250, 250, 250}));
  EXPECT_EQ(r.p.pumpen, 6);
  EXPECT_EQ(beimPumpenGesehen.front(), "Das System ist gerade etwas langsam...");
  EXPECT_EQ(r.p.titel, "alt");
}

TEST(Meldungen, QuestionsAskWithCaptionButtonsAndMeaning) {
  test::PlattformRahmen r;
  r.p.antworten = {Ergebnis::Ja, Ergebnis::Nein, Ergebnis::Abbrechen};
  EXPECT_TRUE(FrageJa("Weiter?"));
  EXPECT_FALSE(FrageJa("Weiter?"));
  // Abbrechen, a closed dialog, counts as no.
  EXPECT_FALSE(FrageJa("Weiter?"));  // closed
  ASSERT_EQ(r.p.fragen.size(), 3u);
  const auto& f = r.p.fragen[0];
  EXPECT_EQ(f.titel, "Achtung");
  // The question text gets "\r\r" appended.
  EXPECT_EQ(f.text, "Weiter?\r\r");
  EXPECT_EQ(f.symbol, Symbol::Frage);
  ASSERT_EQ(f.knoepfe.size(), 2u);
  EXPECT_EQ(f.knoepfe[0].beschriftung, "Ja");
  EXPECT_EQ(f.knoepfe[0].ergebnis, Ergebnis::Ja);
  EXPECT_EQ(f.knoepfe[1].beschriftung, "Nein");
  EXPECT_EQ(f.knoepfe[1].ergebnis, Ergebnis::Nein);

  r.p.fragen.clear();
  // FrageJaStandard: "Ja" carries the result no, "Nein" the result yes.
  r.p.antworten = {Ergebnis::Ja, Ergebnis::Nein, Ergebnis::Abbrechen};
  // Because the buttons swap their results, the answer Ja means the "Nein" button was clicked.
  EXPECT_FALSE(FrageJaStandard("Sicher?"));
  EXPECT_TRUE(FrageJaStandard("Sicher?"));
  EXPECT_TRUE(FrageJaStandard("Sicher?"));
  const auto& g = r.p.fragen[0];
  EXPECT_EQ(g.knoepfe[0].beschriftung, "Ja");
  EXPECT_EQ(g.knoepfe[0].ergebnis, Ergebnis::Nein);
  EXPECT_EQ(g.knoepfe[1].beschriftung, "Nein");
  EXPECT_EQ(g.knoepfe[1].ergebnis, Ergebnis::Ja);
}

}  // namespace
}  // namespace zt

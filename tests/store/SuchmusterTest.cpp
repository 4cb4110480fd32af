#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Texte.h"

namespace zt {
namespace {

// The prepared needle gives the answers of Enthaelt, whichever way it finds them.
TEST(Suchmuster, SameAnswersAsEnthaelt) {
  const std::vector<std::string> texte = {"",
                                          "a",
                                          "abc",
                                          "Kalter Krieg und kalter krieg",
                                          "x#pin#",
                                          "#pin#x",
                                          "\xC3\xA4rger \xC3\xBC"
                                          "ber",
                                          std::string(300, 'e') + "eeq",
                                          std::string(5000, 'a') + "ab" + std::string(10, 'a'),
                                          "fffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffz"};
  const std::vector<std::string> nadeln = {"",
                                           "a",
                                           "abc",
                                           "abcd",
                                           "krieg",
                                           "Krieg",
                                           "kalter krieg",
                                           "#pin#",
                                           "\xC3\xBC"
                                           "ber",
                                           "\xC3\xA4",
                                           "eeq",
                                           "eeeq",
                                           "ab",
                                           "aab",
                                           "aaaab",
                                           "fz",
                                           "ffz",
                                           "qz"};
  for (const std::string& n : nadeln) {
    Suchmuster m(n);
    // The same needle over many texts, so that it also learns to take the general search.
    for (int runde = 0; runde < 40; ++runde)
      for (const std::string& t : texte)
        ASSERT_EQ(m.in(t), Enthaelt(t, n)) << "'" << n << "' in '" << t.substr(0, 40) << "'";
  }
}

// Texts of every length up to several blocks of places, each needle put at every place: the
// places tested sixteen at a time and those after them give the answers of Enthaelt.
TEST(Suchmuster, EveryPlaceInTextsOfEveryLength) {
  const std::vector<std::string> nadeln = {"q", "qz", "zq", "eqe", "qqq", "\xC3\xA4q", "q\xC3", "eeeeeeeeeeeeeeeeeeq"};
  for (const std::string& n : nadeln) {
    const Suchmuster m(n);
    for (std::size_t laenge = 0; laenge < 70; ++laenge) {
      std::string t(laenge, 'e');
      for (std::size_t i = 0; i < laenge; i += 7) t[i] = 'z';
      ASSERT_EQ(m.in(t), Enthaelt(t, n)) << "'" << n << "' " << laenge;
      for (std::size_t p = 0; p + n.size() <= laenge; ++p) {
        std::string mit = t;
        mit.replace(p, n.size(), n);
        ASSERT_EQ(m.in(mit), Enthaelt(mit, n)) << "'" << n << "' " << laenge << " at " << p;
        ASSERT_TRUE(m.in(mit)) << "'" << n << "' " << laenge << " at " << p;
      }
    }
  }
}

TEST(Suchmuster, CommonRareByteSwitchesWithinText) {
  // The rarest byte of "zyzx" is "x", which the text holds only at its end; the rarest byte of
  // "yzyz" and of "zyyz" is "y", which stands everywhere: after a few misses the rest of the
  // text goes to the general search, which still finds a match at the very end.
  std::string t;
  for (int i = 0; i < 2000; ++i) t += "zy";
  EXPECT_TRUE(Suchmuster("zyzx").in(t + "zx"));
  EXPECT_FALSE(Suchmuster("zyzx").in(t));
  EXPECT_TRUE(Suchmuster("yzyz").in(t));
  EXPECT_TRUE(Suchmuster("zyyz").in(t + "yz"));
  EXPECT_FALSE(Suchmuster("zyyz").in(t));
}

TEST(Suchmuster, ANeedleWhoseRareByteIsCommonTakesTheGeneralSearchForGood) {
  // Many texts in a row in which the rare byte "y" stands everywhere: the needle switches to the
  // general search for all later texts and keeps giving the same answers, a match at the start,
  // at the end, nowhere, and a text shorter than the needle.
  std::string t;
  for (int i = 0; i < 500; ++i) t += "zy";
  Suchmuster m("zyyz");
  for (int runde = 0; runde < 100; ++runde) {
    ASSERT_TRUE(m.in(t + "yz")) << runde;
    ASSERT_TRUE(m.in("zyyz" + t)) << runde;
    ASSERT_FALSE(m.in(t)) << runde;
    ASSERT_FALSE(m.in("zyy")) << runde;
  }
}

}  // namespace
}  // namespace zt

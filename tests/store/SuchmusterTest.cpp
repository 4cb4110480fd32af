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

TEST(Suchmuster, CommonRareByteSwitchesWithinText) {
  // The rarest byte of the needle ("z") stands everywhere in the text: the match at its end
  // is still found, and a needle that is absent is not.
  std::string t;
  for (int i = 0; i < 2000; ++i) t += "zy";
  EXPECT_TRUE(Suchmuster("zyzx").in(t + "zx"));
  EXPECT_FALSE(Suchmuster("zyzx").in(t));
  EXPECT_TRUE(Suchmuster("yzyz").in(t));
}

}  // namespace
}  // namespace zt

/*
 * Tests MarkerUmschalten. When the marker is missing it appends a blank and the marker and returns
 * true; when it is present it removes exactly the marker, leaves the blank before it and returns
 * false.
 */
#include "store/Markierungen.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Markierungen, OnAndOffKeepsOneBlankMore) {
  const struct {
    std::string_view marker;
    const char *an, *aus;
  } faelle[] = {{kMarkerPin, "Text #pin#", "Text "},
                {kMarkerTag, "Text #tag#", "Text "},
                {kMarkerLock, "Text #lock#", "Text "},
                {kMarkerNoWrap, "Text #nowordwrap#", "Text "}};
  for (const auto& fall : faelle) {
    std::string text = "Text";
    EXPECT_TRUE(MarkerUmschalten(text, fall.marker));
    // "Text" becomes "Text #pin#" and then "Text ", one blank longer than at the start.
    EXPECT_EQ(text, fall.an);
    EXPECT_FALSE(MarkerUmschalten(text, fall.marker));
    EXPECT_EQ(text, fall.aus);
  }
}

TEST(Markierungen, OnlyTheFullMarkerIsRemoved) {
  std::string text = "a #pinned b #pin#";
  // "#pinned" does not match "#pin#", so only the full marker at the end is removed.
  EXPECT_FALSE(MarkerUmschalten(text, kMarkerPin));
  EXPECT_EQ(text, "a #pinned b ");
  // A source with "#lock#" but no no-wrap marker gets one; the second click takes exactly it.
  text = "Notiz #lock#";
  EXPECT_TRUE(MarkerUmschalten(text, kMarkerNoWrap));
  EXPECT_EQ(text, "Notiz #lock# #nowordwrap#");
  EXPECT_FALSE(MarkerUmschalten(text, kMarkerNoWrap));
  EXPECT_EQ(text, "Notiz #lock# ");
}

}  // namespace
}  // namespace zt

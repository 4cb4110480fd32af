// The markers that the icons above the editor switch on and off in a record's own text.
#pragma once

#include <string>
#include <string_view>

namespace zt {

inline constexpr std::string_view kMarkerPin = "#pin#";
inline constexpr std::string_view kMarkerTag = "#tag#";
inline constexpr std::string_view kMarkerLock = "#lock#";
inline constexpr std::string_view kMarkerNoWrap = "#nowordwrap#";

// Switches `marker` in `text`: when the text holds it, its first occurrence is removed (the blank
// in front stays); else a blank and the marker are appended. True when the marker was added.
bool MarkerUmschalten(std::string& text, std::string_view marker);

}  // namespace zt

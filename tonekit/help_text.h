#pragma once
// What tonekit --help and tonekit --version print.

#include <string>
#include <string_view>

namespace tone::kit {

// The whole of tonekit --help.
std::string usageText();

// The paragraph of the help on playback: the player of this build
// (playback_help.cpp, or playback_help_win32.cpp for tonekit.exe).
extern const std::string_view kPlaybackHelp;

// The GNU form: name and version, the copyright line, the licence line.
std::string versionText();

}  // namespace tone::kit

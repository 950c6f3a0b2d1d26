#pragma once
// What tonekit --help and tonekit --version print.

#include <string>
#include <string_view>

namespace tone::kit {

extern const std::string_view kUsage;

// The GNU form: name and version, the copyright line, the licence line.
std::string versionText();

}  // namespace tone::kit

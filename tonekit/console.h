#pragma once
// How tonekit speaks: whole lines on standard output or standard error, each
// flushed at once so that a batch's lines come in order, and the forms of a
// usage error and of a diagnostic.

#include <cstdio>
#include <string>
#include <string_view>

namespace tone::kit {

// Standard output goes through the shell's watch on its failures
// (shell/standard_output.h).
void printLine(std::FILE* stream, std::string_view line);

// "tonekit: MESSAGE" and the hint to --help; returns the usage error status.
int usageError(std::string_view message);

// "M:SS" of a playing time, for the player's progress line.
std::string clockText(double seconds);

}  // namespace tone::kit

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

// "PATH: error: TEXT" on standard error: a fault with a file that is not
// one of its text (report/diagnostic_line.h).
void printError(std::string_view path, std::string_view text);

// "tonekit: MESSAGE" and the hint to --help; returns the usage error status.
int usageError(std::string_view message);

// "M:SS" of a playing time, for the player's progress line.
std::string clockText(double seconds);

// The player's progress line on standard error, "NAME  M:SS / M:SS",
// rewritten in place as the time goes on; only on a terminal, where a
// carriage return moves back over it.
class ProgressLine {
public:
    ProgressLine(std::string_view name, bool onTerminal) : name_(name), onTerminal_(onTerminal) {}
    void show(double elapsed, double total);
    // Ends the line, if one was shown.
    void finish();

private:
    std::string name_;
    bool onTerminal_;
    std::string shown_;
};

}  // namespace tone::kit

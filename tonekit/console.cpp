/*
 * Formats tonekit's messages and the player's progress text, passing names and messages through
 * displayPath before they are written. Errors about a file become diagnostic lines and go out
 * through printLine, while usage errors and progress write to standard error themselves.
 */
#include "tonekit/console.h"

#include <algorithm>
#include <string>

#include "common/error.h"
#include "report/diagnostic_line.h"
#include "shell/exit_status.h"
#include "shell/standard_output.h"
#include "common/rounding.h"

namespace tone::kit {

void printLine(std::FILE* stream, std::string_view line) {
    // The lines hold no control byte of their own: any there is comes from
    // a file's name, and shows as \xHH.
    const std::string shown = displayPath(line);
    if (stream == stdout) {
        printOutputLine(shown);
        return;
    }
    std::fwrite(shown.data(), 1, shown.size(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

void printError(std::string_view path, std::string_view text) {
    printLine(stderr, diagnosticLine(path, "error", text));
}

int usageError(std::string_view message) {
    const std::string shown = displayPath(message);
    std::fprintf(stderr, "tonekit: %.*s\nTry 'tonekit --help'.\n", static_cast<int>(shown.size()), shown.data());
    return kExitRuntimeFailure;
}

std::string clockText(double seconds) {
    // Rounding comes before the split so that it carries into the minutes: 59.6 becomes 60 and
    // shows as 1:00, not 0:60. Negative times, and NaN by this argument order, give 0:00.
    const long whole = longHalfAway(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

void ProgressLine::show(double elapsed, double total) {
    if (!onTerminal_) return;
    std::string line = "\r" + displayPath(name_) + "  " + clockText(elapsed) + " / " + clockText(total);
    // Calls within the same displayed second write nothing.
    if (line == shown_) return;
    shown_ = std::move(line);
    std::fputs(shown_.c_str(), stderr);
    std::fflush(stderr);
}

void ProgressLine::finish() {
    // Off a terminal shown_ stays empty, so no stray newline appears.
    if (!shown_.empty()) std::fputc('\n', stderr);
}

}  // namespace tone::kit

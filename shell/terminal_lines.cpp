/*
 * Turns reports into text lines and sends each batch to standard error in one write.
 */
#include "shell/terminal_lines.h"

#include <cstdio>
#include <string>

#include "report/tune_lines.h"

namespace tone {

namespace {

void writeLines(const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace

// Without notes nothing is printed, not even the error's own line, so the check comes before
// errorLines.
void writeErrorNotes(std::string_view sourcePath, const Error& error, const std::vector<ErrorNote>& notes) {
    if (!notes.empty()) writeLines(errorLines(sourcePath, error, notes));
}

void writeWarnings(std::string_view sourcePath, const TuneReport& report) {
    writeLines(warningLines(sourcePath, report));
}

}  // namespace tone

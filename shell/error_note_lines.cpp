/*
 * Joins the error line and its note lines into one text and writes it to stderr with a single
 * call, or nothing without notes.
 */
#include "shell/error_note_lines.h"

#include <cstdio>
#include <string>

#include "report/tune_lines.h"

namespace tone {

void writeErrorNotes(std::string_view sourcePath, const Error& error, const std::vector<ErrorNote>& notes) {
    if (notes.empty()) return;
    std::string text;
    for (const std::string& line : errorLines(sourcePath, error, notes)) text += line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace tone

#include "shell/error_note_lines.h"

#include <cstdio>

#include "shell/diagnostic_line.h"
#include "shell/source_file.h"

namespace tone {

std::string noteText(const ErrorNote& note) {
    switch (note.kind) {
        case ErrorNote::Kind::LoneLineFeed:
            return "the file's lines end in LF alone; tonewright ends a line at CR: save it with CR LF line ends, "
                   "or run tonekit normalize";
        case ErrorNote::Kind::ByteOrderMark:
            return "the file begins with a UTF-8 byte-order mark, which tonewright does not skip: save it without "
                   "one, or run tonekit normalize";
        case ErrorNote::Kind::Utf8Text:
            return "UTF-8 text outside a comment: the file was saved as UTF-8, not in the Japanese code page "
                   "(CP932); outside comments tonewright reads only its ASCII commands";
        case ErrorNote::Kind::Tab:
            return "a tab: tonewright reads only spaces between commands: replace it with a space, or run tonekit "
                   "normalize";
        case ErrorNote::Kind::FullWidth:
            return "'" + note.character + "' is the full-width form that an input method types; tonewright reads "
                   "only the ASCII '" + std::string(1, note.ascii) + "'";
    }
    return {};
}

std::vector<std::string> errorNoteLines(std::string_view sourcePath, const Error& error,
                                        const std::vector<ErrorNote>& notes) {
    std::vector<std::string> lines;
    for (const ErrorNote& note : notes)
        lines.push_back(diagnosticLine(sourcePath, TextPlace{error.line(), error.column()}, "note", noteText(note)));
    return lines;
}

std::vector<std::string> errorNoteLinesFromFile(const std::string& sourcePath, const Error& error) {
    if (error.kind != Error::Kind::Mml || error.number != 1) return {};
    auto source = SourceFile::open(sourcePath);
    if (!source) return {};
    const auto notes = errorNotes(*source, error);
    if (!notes) return {};
    return errorNoteLines(sourcePath, error, *notes);
}

void writeErrorNotes(const std::string& sourcePath, const Error& error) {
    const std::vector<std::string> lines = errorNoteLinesFromFile(sourcePath, error);
    if (lines.empty()) return;
    std::string text = diagnosticLine(sourcePath, error) + "\n";
    for (const std::string& line : lines) text += line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace tone

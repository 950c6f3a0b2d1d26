#pragma once
// What tonekit mml2snd, snd2mml and import do with one file, done in memory
// for the page: the same tune run, the same lines on standard error, the
// same exit status, and the files that tonekit would leave beside the
// source (each with its closing 0x1A), by name.

#include <string>
#include <string_view>
#include <vector>

#include "report/tune_report.h"

namespace tone::web {

enum class Direction { MmlToSnd, SndToMml };

struct OutputFileBytes {
    std::string name;
    Bytes bytes;
};

struct WebConversion {
    int status = 0;
    std::string standardError;   // UTF-8 lines, each ending in LF
    std::string standardOutput;  // the success line
    std::vector<OutputFileBytes> outputs;
    TuneReport report;  // of an import: the run of the imported text
};

WebConversion convertBytes(Direction direction, std::span<const std::uint8_t> source, std::string_view name);

// What the conversions share with the import (web_import.h).
// tonekit's exit statuses (shell/exit_status.h, which the cores do not see).
inline constexpr int kExitSourceError = 1;
inline constexpr int kExitRuntimeFailure = 2;
// A source name as tonekit takes it: the extension in any case, after a
// name of at least one byte.
bool namedAs(std::string_view name, std::string_view extension);
// song.mml gives song.snd and song.mid: the last three bytes replaced.
std::string outputName(std::string_view source, std::string_view extension);
// A file's bytes with the 0x1A that closing it adds.
Bytes closed(Bytes bytes);
void addLines(std::string& text, const std::vector<std::string>& lines);

}  // namespace tone::web

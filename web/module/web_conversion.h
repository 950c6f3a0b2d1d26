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

enum class Direction { MmlToSnd, SndToMml, MidiToMml };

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

}  // namespace tone::web

#pragma once
// tonewright's run of one MML text: scanned once, in pieces, into the SND
// and MIDI files' bytes and the report of the tune.

#include <functional>
#include <memory>
#include <span>

#include "common/byte_source.h"
#include "common/read_progress.h"
#include "report/tune_report.h"

namespace tone {

struct MmlRunInput {
    ByteSource& text;
    ReadProgress* progress = nullptr;  // hears of every command and scanned line
    // The same text once more from its start, for a second look at the
    // place of an error 1: its notes. Without it there are none.
    std::function<std::unique_ptr<ByteSource>()> textAgain = {};
    // The first line feed without CR, found as the text is read.
    bool lookForLoneLineFeed = true;
};

TuneReport runMml(const MmlRunInput& input);

// A text in memory: both looks, no progress.
TuneReport runMml(std::span<const std::uint8_t> text);

}  // namespace tone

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
    // The same text once more from its start, for a second look at it: the
    // notes of an error 1 and, if `lookForLoneLineFeed`, the first line feed
    // without CR in a text that converts. Without it neither is looked for.
    std::function<std::unique_ptr<ByteSource>()> textAgain = {};
    bool lookForLoneLineFeed = true;
};

TuneReport runMml(const MmlRunInput& input);

// A text in memory: both looks, no progress.
TuneReport runMml(std::span<const std::uint8_t> text);

}  // namespace tone

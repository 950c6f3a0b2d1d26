#pragma once
// toneback's run of one SND file: loaded, in pieces, and walked into MML text
// and the MIDI file's bytes, with the report of the tune.

#include <span>

#include "common/byte_source.h"
#include "report/tune_report.h"

namespace tone {

TuneReport runSnd(ByteSource& file);
TuneReport runSnd(std::span<const std::uint8_t> file);

}  // namespace tone

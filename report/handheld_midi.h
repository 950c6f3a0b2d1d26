#pragma once
// The MIDI file of a tune as the handheld times it: stream 0's units at their
// tempo rows' divisors, rather than the written lengths at the written tempo.

#include <optional>
#include <span>

#include "report/tune_report.h"

namespace tone {

// From the SND file's bytes (without the closing 0x1A); none if the track
// would not fit or a record is not one the conversion accepts.
std::optional<Bytes> handheldMidi(std::span<const std::uint8_t> snd);

}  // namespace tone

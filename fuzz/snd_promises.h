#pragma once
// What toneback promises for any bytes at all, beyond not crashing: the same
// answer however the file arrives in pieces; only SND faults as errors; a
// MIDI file of the right shape with notes from the accepted range; MML text
// of the fixed style that tonewright accepts (except for octave 0 and tempos
// above 1279) and that gives back the same notes; and on disk, an MML file
// that keeps what was written before a fault and no MIDI file after one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tone::fuzz {

// The first broken promise, or nothing.
std::optional<std::string> checkSndPromises(std::span<const std::uint8_t> file);

}  // namespace tone::fuzz

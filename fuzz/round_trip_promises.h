#pragma once
// The round trip: a tune that tonewright accepts, turned into SND, back into
// MML text by toneback and into SND again, gives back the same SND bytes
// and the same notes. The tune is built from the input's bytes by the
// generator of valid tunes, which leaves out the two pitch codes that cannot
// come back (25, written in octave 0, and 86, the rest code).

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tone::fuzz {

// The first broken promise, or nothing.
std::optional<std::string> checkRoundTripPromises(std::span<const std::uint8_t> choices);

// The MML text that the generator builds from these bytes.
std::string tuneFrom(std::span<const std::uint8_t> choices);

}  // namespace tone::fuzz

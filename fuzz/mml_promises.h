#pragma once
// What tonewright promises for any bytes at all, beyond not crashing: the
// same answer however the text arrives in pieces; after an error, an MML
// error at a place inside the text and no output at all; after success, an
// SND file of the right shape and a MIDI file of the right shape that tell
// the same tune, and a progress fill that stays on the bar.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tone::fuzz {

// The first broken promise, or nothing.
std::optional<std::string> checkMmlPromises(std::span<const std::uint8_t> text);

}  // namespace tone::fuzz

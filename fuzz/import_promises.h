#pragma once
// What the import promises for any bytes at all, beyond not crashing and
// ending in bounded time and memory: a fault, or text that tonewright
// converts, ASCII with CR LF line ends, within a stream, the same however
// often it is imported; and the MIDI file of that text imports back into
// the same notes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tone::fuzz {

// The first broken promise, or nothing.
std::optional<std::string> checkImportPromises(std::span<const std::uint8_t> file);

}  // namespace tone::fuzz

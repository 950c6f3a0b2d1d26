#pragma once
// What the language server promises for any bytes on its standard input,
// beyond not crashing or hanging: the reader comes to the end of them; every
// message the server sends is JSON-RPC 2.0 of the right shape; every request
// (an id and a method) gets exactly one answer with its id; and every
// diagnostic's range starts before it ends.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tone::fuzz {

// The first broken promise, or nothing.
std::optional<std::string> checkLspPromises(std::span<const std::uint8_t> input);

}  // namespace tone::fuzz

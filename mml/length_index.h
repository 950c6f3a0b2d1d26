#pragma once
// Finding a length from the text among the 20 accepted lengths.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "common/note_lengths.h"

namespace tone {

// The index k whose table length is the same single, bit for bit. There is
// no tolerance: a length between two entries (1/3, 3/64, two whole notes) is
// none of them, however near it lies.
constexpr std::optional<int> lengthIndex(float length) {
    const auto bits = std::bit_cast<std::uint32_t>(length);
    for (int k = 0; k < kLengthCount; ++k)
        if (std::bit_cast<std::uint32_t>(noteLengthTable[k]) == bits) return k;
    return std::nullopt;
}

static_assert(lengthIndex(noteLengthTable[0]) == 0 && lengthIndex(noteLengthTable[19]) == 19);
static_assert(!lengthIndex(1.0f / 3.0f) && !lengthIndex(2.0f) && !lengthIndex(0.0f) && !lengthIndex(3.0f / 64.0f));

}  // namespace tone

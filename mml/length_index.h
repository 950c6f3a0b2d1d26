#pragma once
// Finding a length from the text among the 20 accepted lengths.

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

#include "common/note_lengths.h"

namespace tone {

namespace detail {

// The 20 lengths differ in their sign, exponent and top two mantissa bits,
// so those eleven bits, less those of the shortest length, give each its own
// slot of 27; a slot holds its length's index, or -1.
inline constexpr std::uint32_t kLengthSlotBase = std::bit_cast<std::uint32_t>(noteLengthTable[0]) >> 21;
inline constexpr std::uint32_t kLengthSlotCount =
    (std::bit_cast<std::uint32_t>(noteLengthTable[kLengthCount - 1]) >> 21) - kLengthSlotBase + 1;

constexpr std::array<std::int8_t, kLengthSlotCount> lengthSlots() {
    std::array<std::int8_t, kLengthSlotCount> slots{};
    slots.fill(-1);
    for (int k = 0; k < kLengthCount; ++k) {
        const std::uint32_t slot = (std::bit_cast<std::uint32_t>(noteLengthTable[k]) >> 21) - kLengthSlotBase;
        if (slots[slot] != -1) throw "two lengths share a slot";
        slots[slot] = static_cast<std::int8_t>(k);
    }
    return slots;
}

inline constexpr auto kLengthSlots = lengthSlots();

}  // namespace detail

// The index k whose table length is the same single, bit for bit. There is
// no tolerance: a length between two entries (1/3, 3/64, two whole notes) is
// none of them, however near it lies.
constexpr std::optional<int> lengthIndex(float length) {
    const auto bits = std::bit_cast<std::uint32_t>(length);
    const std::uint32_t slot = (bits >> 21) - detail::kLengthSlotBase;  // wraps to a large value below the base
    if (slot >= detail::kLengthSlotCount) return std::nullopt;
    const int k = detail::kLengthSlots[slot];
    if (k < 0 || std::bit_cast<std::uint32_t>(noteLengthTable[k]) != bits) return std::nullopt;
    return k;
}

static_assert(lengthIndex(noteLengthTable[0]) == 0 && lengthIndex(noteLengthTable[19]) == 19);
static_assert(!lengthIndex(1.0f / 3.0f) && !lengthIndex(2.0f) && !lengthIndex(0.0f) && !lengthIndex(3.0f / 64.0f));

}  // namespace tone

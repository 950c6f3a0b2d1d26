#include "mml/length_index.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

namespace tone {
namespace {

std::optional<int> linearLookup(float length) {
    for (int k = 0; k < kLengthCount; ++k)
        if (std::bit_cast<std::uint32_t>(noteLengthTable[k]) == std::bit_cast<std::uint32_t>(length)) return k;
    return std::nullopt;
}

TEST(LengthIndex, FindsExactlyTheTableSinglesAndNothingElse) {
    // Every sign and exponent with the top mantissa bits of each (the bits
    // the lookup sorts by), and low bits at and next to those of every entry.
    std::vector<std::uint32_t> lowBits = {0x000000, 0x000001, 0x100000, 0x1FFFFF};
    for (const float length : noteLengthTable) {
        const std::uint32_t low = std::bit_cast<std::uint32_t>(length) & 0x1FFFFF;
        lowBits.insert(lowBits.end(), {low - 1, low, low + 1});
    }
    std::set<int> found;
    for (std::uint32_t high = 0; high < 2048; ++high)
        for (const std::uint32_t low : lowBits) {
            const float length = std::bit_cast<float>(high << 21 | (low & 0x1FFFFF));
            const auto k = lengthIndex(length);
            ASSERT_EQ(k, linearLookup(length)) << std::hex << std::bit_cast<std::uint32_t>(length);
            if (k) found.insert(*k);
        }
    EXPECT_EQ(found.size(), std::size_t{kLengthCount});
}

}  // namespace
}  // namespace tone

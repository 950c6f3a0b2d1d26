#include "mml/length_index.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

namespace tone {
namespace {

// A length as the author writes it and what tonewright makes of it: the
// text's arithmetic in singles (1/n for a number, times 1.5 for ".", times
// 1.75 for "..", parts after a tie mark added one at a time), then the table
// length that is the same single, shown by its name, or none (error 10).
TEST(LengthIndex, WrittenLengthsAndWhatTheyBecome) {
    struct Case {
        std::string_view written;
        float length;
        std::string_view becomes;  // empty: refused
    };
    const Case cases[] = {
        {"48", 1.0f / 48, "48"},
        {"4", 1.0f / 4, "4"},
        {"8.", 1.0f / 8 * 1.5f, "8."},
        {"16..", 1.0f / 16 * 1.75f, "16.."},
        {"1..", 1.0f * 1.75f, "1.."},
        {"6", 1.0f / 6, "6"},
        {"4^8", 1.0f / 4 + 1.0f / 8, "4."},
        {"2^4^8", 1.0f / 2 + 1.0f / 4 + 1.0f / 8, "2.."},
        {"1^2", 1.0f + 1.0f / 2, "1."},
        // Thirds that add up to a table length in singles are that length.
        {"12^24", 1.0f / 12 + 1.0f / 24, "8"},
        {"24^24^24", 1.0f / 24 + 1.0f / 24 + 1.0f / 24, "8"},
        {"96^96", 1.0f / 96 + 1.0f / 96, "48"},
        {"12.", 1.0f / 12 * 1.5f, "8"},
        // Lengths between the table's, however near one of them.
        {"3", 1.0f / 3, ""},
        {"64", 1.0f / 64, ""},
        {"32.", 1.0f / 32 * 1.5f, ""},
        {"1^1", 1.0f + 1.0f, ""},
        {"8^8^8^8^8^8^8^8^8", 9 * (1.0f / 8), ""},
        {"4 plus one bit", std::nextafter(1.0f / 4, 1.0f), ""},
        {"4 less one bit", std::nextafter(1.0f / 4, 0.0f), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        const std::optional<int> k = lengthIndex(c.length);
        EXPECT_EQ(k ? lengthNames[*k] : "", c.becomes);
    }
}

// No tolerance and no false match: of the singles near the table's (every
// sign and exponent with the top mantissa bits of each, the bits a search
// might sort by, and low bits at and next to those of every entry), exactly
// the table's own 20 are found, each as itself.
TEST(LengthIndex, FindsExactlyTheTableSinglesAndNothingElse) {
    std::vector<std::uint32_t> lowBits = {0x000000, 0x000001, 0x100000, 0x1FFFFF};
    for (const float length : noteLengthTable) {
        const std::uint32_t low = std::bit_cast<std::uint32_t>(length) & 0x1FFFFF;
        lowBits.insert(lowBits.end(), {low - 1, low, low + 1});
    }
    std::set<int> found;
    for (std::uint32_t high = 0; high < 2048; ++high)
        for (const std::uint32_t low : lowBits) {
            const std::uint32_t bits = high << 21 | (low & 0x1FFFFF);
            const auto k = lengthIndex(std::bit_cast<float>(bits));
            if (!k) continue;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(noteLengthTable[*k]), bits) << std::hex << bits;
            found.insert(*k);
        }
    EXPECT_EQ(found.size(), std::size_t{kLengthCount});
}

}  // namespace
}  // namespace tone

#include "common/rounding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace tone {
namespace {

std::uint64_t bitsOf(double value) { return std::bit_cast<std::uint64_t>(value); }

// The values at the edges, as the C standard rounds them (a zero keeps the
// value's sign). Windows' C library rounds 0.49999999999999994 to 1; this
// rounding does not, on any system.
TEST(Rounding, HalvesAwayFromZeroAtTheEdges) {
    const std::pair<double, double> cases[] = {
        {0.0, 0.0},
        {-0.0, -0.0},
        {0.5, 1.0},
        {-0.5, -1.0},
        {0.49999999999999994, 0.0},
        {-0.49999999999999994, -0.0},
        {2.5, 3.0},
        {-2.5, -3.0},
        {-0.3, -0.0},
        {0x1p52 - 0.5, 0x1p52},
        {-0x1p52 + 0.5, -0x1p52},
        {0x1p53 + 2, 0x1p53 + 2},
        {1e300, 1e300},
        {-std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()},
    };
    for (const auto& [value, rounded] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(bitsOf(wholeHalfAway(value)), bitsOf(rounded));
    }
    EXPECT_TRUE(std::isnan(wholeHalfAway(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(longHalfAway(0.49999999999999994), 0);
    EXPECT_EQ(longHalfAway(-2.5), -3);
    EXPECT_EQ(longHalfAway(1e300), LONG_MIN);
}

// Values of every size and sign, as the maths library rounds them.
TEST(Rounding, AsTheMathsLibrary) {
    std::mt19937_64 random(20);
    for (int i = 0; i < 100000; ++i) {
        const double any = std::bit_cast<double>(random());
        const double small =
            std::ldexp(static_cast<double>(random() >> 11), -static_cast<int>(random() % 60)) * (i % 2 ? 1 : -1);
        for (const double value : {any, small}) {
            if (std::isnan(value)) continue;
            SCOPED_TRACE(value);
            EXPECT_EQ(bitsOf(wholeHalfAway(value)), bitsOf(std::round(value)));
            if (std::fabs(value) < 0x1p30) {
                EXPECT_EQ(longHalfAway(value), std::lround(value));
            }
        }
    }
}

}  // namespace
}  // namespace tone

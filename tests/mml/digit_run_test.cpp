#include "mml/digit_run.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

namespace tone {
namespace {

constexpr float kLargest = std::numeric_limits<float>::max();

float valueOf(const std::string& digits) {
    DigitRun run;
    for (const char digit : digits) run.add(digit);
    return run.value();
}

// What the run must give: the whole run through strtof, an overflow held at
// the largest single.
float reference(const std::string& digits) {
    if (digits.empty()) return 0.0f;
    const float value = std::strtof(digits.c_str(), nullptr);
    return std::isinf(value) ? kLargest : value;
}

TEST(DigitRun, KnownValues) {
    struct Case {
        std::string digits;
        float value;
    };
    const Case cases[] = {
        {"", 0.0f},
        {"000", 0.0f},
        {"0004", 4.0f},
        {"16777217", 16777216.0f},  // halfway between two singles: to even
        {"16777219", 16777220.0f},
        {"4294967297", 4294967296.0f},
        {"99999999999", 99999997952.0f},
        {"340282356779733661637539395458142568447", kLargest},   // just below the overflow
        {"340282356779733661637539395458142568448", kLargest},   // halfway: strtof overflows
        {"1000000000000000000000000000000000000000", kLargest},  // 40 digits
        {std::string(40, '9'), kLargest},
        {std::string(1000, '0') + "12", 12.0f},
        {std::string(100000, '7'), kLargest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits.substr(0, 50));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(valueOf(c.digits)), std::bit_cast<std::uint32_t>(c.value));
    }
}

TEST(DigitRun, RoundsEveryRunAsStrtofDoes) {
    // Runs of every length up to past the largest single, with leading zeros
    // and with digit patterns near the halfway points (runs of 0 and 9).
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> lengthOf(1, 60);
    std::uniform_int_distribution<int> style(0, 3);
    std::uniform_int_distribution<int> digitOf(0, 9);
    for (int i = 0; i < 20000; ++i) {
        std::string digits(static_cast<std::size_t>(lengthOf(random)), '0');
        const int pattern = style(random);
        for (std::size_t j = 0; j < digits.size(); ++j) {
            int digit = digitOf(random);
            if (pattern == 1 && j > 8) digit = 0;
            if (pattern == 2 && j > 8) digit = 9;
            if (pattern == 3 && j < 5) digit = 0;
            digits[j] = static_cast<char>('0' + digit);
        }
        SCOPED_TRACE(digits);
        ASSERT_EQ(std::bit_cast<std::uint32_t>(valueOf(digits)), std::bit_cast<std::uint32_t>(reference(digits)));
    }
}

}  // namespace
}  // namespace tone

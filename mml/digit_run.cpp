/*
 * Converts the digit runs too long for exact_ by parsing their kept text.
 */
#include "mml/digit_run.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace tone {

float DigitRun::longValue() const {
    constexpr float kLargest = std::numeric_limits<float>::max();
    // This also bounds the copy below, leaving room for the terminator.
    if (significant_ > kKept) return kLargest;
    std::array<char, kKept + 1> text;
    std::memcpy(text.data(), digits_.data(), significant_);
    text[significant_] = '\0';
    const float value = std::strtof(text.data(), nullptr);
    return std::isinf(value) ? kLargest : value;
}

}  // namespace tone

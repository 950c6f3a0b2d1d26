#pragma once
// Rounding to the nearest whole number with halves away from zero, as
// std::round and std::lround round, without the maths library: tonekit
// then loads the C library alone, which is a tenth of its start-up. Equal
// to the library's functions for every value, the sign of a zero and the
// values beyond the range of a long included (there, as on x86-64, the
// smallest long).

#include <climits>

namespace tone {

// As std::round.
constexpr double wholeHalfAway(double value) {
    constexpr double kAllWhole = 4503599627370496.0;               // 2^52: from here on every double is whole
    if (!(value < kAllWhole && value > -kAllWhole)) return value;  // whole already, or not a number
    const auto whole = static_cast<long long>(value);              // towards zero
    const double rest = value - static_cast<double>(whole);        // exact below 2^52
    const long long rounded = rest >= 0.5 ? whole + 1 : rest <= -0.5 ? whole - 1 : whole;
    if (rounded == 0) return value * 0.0;  // a zero of the value's sign
    return static_cast<double>(rounded);
}

// As std::lround.
constexpr long longHalfAway(double value) {
    constexpr double kSmallest = static_cast<double>(LONG_MIN);  // -2^63, or -2^31 where a long has 32 bits
    const double whole = wholeHalfAway(value);
    if (!(whole < -kSmallest && whole >= kSmallest)) return LONG_MIN;
    return static_cast<long>(whole);
}

static_assert(wholeHalfAway(2.5) == 3 && wholeHalfAway(-2.5) == -3 && wholeHalfAway(0.49999999999999994) == 0);
static_assert(wholeHalfAway(1234.4999) == 1234 && wholeHalfAway(-0.5) == -1 && wholeHalfAway(1e300) == 1e300);
static_assert(longHalfAway(2.5) == 3 && longHalfAway(-1e300) == LONG_MIN && longHalfAway(-0.4) == 0);

}  // namespace tone

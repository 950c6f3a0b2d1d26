#pragma once
// A figure shown to the user (a play time, a clock), rounded to the nearest
// whole number with halves away from zero, as std::lround rounds it, but
// without the maths library: the command-line tool then loads the C library
// alone. Exact for every value below 2^52 in size, far beyond any time a
// tune can take.

namespace tone {

constexpr long roundedHalfAway(double value) {
    const auto whole = static_cast<long>(value);             // towards zero
    const double rest = value - static_cast<double>(whole);  // exact at these sizes
    if (rest >= 0.5) return whole + 1;
    if (rest <= -0.5) return whole - 1;
    return whole;
}

static_assert(roundedHalfAway(2.5) == 3 && roundedHalfAway(-2.5) == -3 && roundedHalfAway(0.49999999999999994) == 0);
static_assert(roundedHalfAway(1234.4999) == 1234 && roundedHalfAway(-0.5) == -1 && roundedHalfAway(0.0) == 0);

}  // namespace tone

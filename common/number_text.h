#pragma once
// The number-to-text form of the error reports: decimal without leading
// zeros, "-" before a negative number and one space before any other.

#include <cstdint>
#include <string>

namespace tone {

std::string numberToText(std::int64_t value);

// The digits of a byte shown in hexadecimal, upper case, as the error texts show it.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// A single-precision value that the MML text produced (an octave or tempo)
// shown as the exact whole number it holds: 1e11 read from the text is held
// as 99999997952 and shows " 99999997952". Fractions do not occur there.
std::string numberToText(float value);

}  // namespace tone

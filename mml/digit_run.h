#pragma once
// The value of a run of decimal digits in the MML text, as a single: the
// nearest single to the decimal value (halves to even, as strtof rounds),
// and the largest finite single for a run too large for one. A run may be
// any length; only its first significant digits are kept.

#include <array>
#include <cstdint>

namespace tone {

class DigitRun {
public:
    // digit is '0' to '9'.
    void add(char digit) {
        if (significant_ == 0 && digit == '0') return;  // leading zeros add nothing
        if (significant_ < kKept) digits_[significant_] = digit;
        if (significant_ < kExactDigits) exact_ = exact_ * 10 + static_cast<std::uint32_t>(digit - '0');
        ++significant_;
    }
    float value() const { return significant_ <= kExactDigits ? static_cast<float>(exact_) : longValue(); }

private:
    float longValue() const;

    // Up to nine digits the whole number fits 32 bits and converts exactly
    // rounded, with no text to parse.
    static constexpr std::uint64_t kExactDigits = 9;
    // The largest single, about 3.4e38, has 39 digits; a run of more is
    // beyond it whatever its digits are.
    static constexpr std::uint64_t kKept = 39;

    std::array<char, kKept + 1> digits_;
    std::uint64_t significant_ = 0;
    std::uint32_t exact_ = 0;
};

}  // namespace tone

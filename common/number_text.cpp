#include "common/number_text.h"

#include <cstdio>

namespace tone {

std::string numberToText(std::int64_t value) {
    std::string digits = std::to_string(value);
    return value < 0 ? digits : " " + digits;
}

std::string numberToText(float value) {
    // %.0f prints the exact value of a double, and every float is one.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
    std::string digits = buffer;
    if (digits == "-0") digits = "0";
    return digits.front() == '-' ? digits : " " + digits;
}

}  // namespace tone

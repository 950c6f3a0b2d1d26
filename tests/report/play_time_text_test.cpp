#include <gtest/gtest.h>

#include "report/tune_lines.h"

namespace tone {
namespace {

// A play time in minutes, seconds and hundredths; a half hundredth rounds
// up (0.125 s and 90.625 s are exact in binary: true halves), and a
// rounding carries into the minutes.
TEST(PlayTimeText, RoundsHalvesUp) {
    const std::pair<double, const char*> cases[] = {
        {0.0, "0:00.00"},    {0.125, "0:00.13"},  {0.124, "0:00.12"},
        {90.625, "1:30.63"}, {59.996, "1:00.00"}, {-1.0, "0:00.00"},
    };
    for (const auto& [seconds, text] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(playTimeText(seconds), text);
    }
}

}  // namespace
}  // namespace tone

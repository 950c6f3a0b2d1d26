// The lengths that the handheld plays alike, and the warnings' places, on
// the watcher's own events.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "convert/play_warnings.h"

namespace tone {
namespace {

// The units by the rule the tables were made with: the length times 32
// (class 0) or 24 (class 1), to the nearest whole number with halves down,
// and at least 1. Lengths as exact fractions of a whole note.
int unitsByRule(int tempoClass, int k) {
    static constexpr double kLengths[kLengthCount] = {
        1.0 / 48, 1.0 / 32, 1.0 / 24, 1.0 / 16, 1.0 / 12, 3.0 / 32, 7.0 / 64, 1.0 / 8, 1.0 / 6, 3.0 / 16,
        7.0 / 32, 1.0 / 4,  3.0 / 8,  7.0 / 16, 1.0 / 2,  3.0 / 4,  7.0 / 8,  1.0,     3.0 / 2, 7.0 / 4};
    const double units = kLengths[k] * (tempoClass == 0 ? 32 : 24);
    const int rounded = static_cast<int>(std::ceil(units - 0.5));
    return rounded < 1 ? 1 : rounded;
}

TEST(PlayedAlike, TheGroupsOfTheCodeTablesAreThoseOfTheUnitRule) {
    for (int c = 0; c < kTempoClassCount; ++c)
        for (int k = 0; k < kLengthCount; ++k) {
            SCOPED_TRACE(testing::Message() << "class " << c << ", k " << k);
            std::vector<int> expected;
            for (int other = 0; other < kLengthCount; ++other)
                if (other != k && unitsByRule(c, other) == unitsByRule(c, k)) expected.push_back(other);
            EXPECT_EQ(lengthsPlayedAlike(c, k), expected);
        }
    // The groups an author meets most: 48th, 32nd, 24th (and in class 1 the
    // 16th) as one unit; 12, 16. and 16.. as three units in class 0.
    EXPECT_EQ(lengthsPlayedAlike(0, 0), (std::vector<int>{1, 2}));
    EXPECT_EQ(lengthsPlayedAlike(0, 4), (std::vector<int>{5, 6}));
    EXPECT_EQ(lengthsPlayedAlike(1, 3), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(lengthsPlayedAlike(1, 7), (std::vector<int>{6}));
    EXPECT_TRUE(lengthsPlayedAlike(0, 11).empty());
}

TEST(PlayWarnings, OncePerLengthAndClassAtItsFirstPlace) {
    PlayWarnings warnings;
    warnings.note({1, 1}, 4, 48, 0);   // class 0 before any tempo
    warnings.rest({1, 4}, 7, 0);       // the same length again: no warning
    warnings.note({1, 7}, 9, 48, 11);  // a quarter note plays alike with none
    warnings.tempo({2, 1}, 5, 100);    // row 96, class 0
    warnings.tempo({2, 6}, 10, 108);   // a row of class 1
    warnings.rest({2, 11}, 14, 0);     // the 48th again, now in class 1
    const std::vector<PlayWarning>& found = warnings.warnings();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, PlayWarning::Kind::SharedUnits);
    EXPECT_EQ(found[0].at.column, 1);
    EXPECT_EQ(found[0].endColumn, 4);
    EXPECT_EQ(found[0].tempoClass, 0);
    EXPECT_EQ(found[0].units, 1);
    EXPECT_EQ(found[1].kind, PlayWarning::Kind::TempoRow);
    EXPECT_EQ(found[1].written, 100);
    EXPECT_EQ(found[1].played, 96);
    EXPECT_EQ(found[2].kind, PlayWarning::Kind::SharedUnits);
    EXPECT_EQ(found[2].at.line, 2);
    EXPECT_EQ(found[2].at.column, 11);
    EXPECT_EQ(found[2].tempoClass, 1);
    EXPECT_EQ(found[2].alike, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace tone

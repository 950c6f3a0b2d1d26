// The code tables against the rules that produced them: a wrong byte in a
// table changes what the device plays and what toneback reads back.

#include "snd/code_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

#include "common/note_lengths.h"
#include "snd/snd_record.h"
#include "tests/support/note_ticks.h"

namespace tone {
namespace {

// A length in units: whole notes times 32 (class 0) or 24 (class 1), to the
// nearest whole number with halves down, and at least one.
int unitsOf(int tempoClass, int k) {
    const double exact = static_cast<double>(test::lengthTicks[k]) / 1920.0 * (tempoClass == 0 ? 32 : 24);
    return std::max(1, static_cast<int>(std::ceil(exact - 0.5)));
}

int lowNibbleUnits(std::uint8_t last) { return (last & 0x0F) == 0 ? 16 : last & 0x0F; }

TEST(LengthCodes, PlayTheUnitsOfTheirLength) {
    for (int c = 0; c < kTempoClassCount; ++c)
        for (int k = 0; k < kLengthCount; ++k) {
            SCOPED_TRACE(::testing::Message() << "class " << c << ", length " << lengthNames[k]);
            const LengthCode& note = noteLengthCodes[c][k];
            const LengthCode& rest = restLengthCodes[c][k];
            EXPECT_EQ(16 * note.continuations + lowNibbleUnits(note.last), unitsOf(c, k));
            EXPECT_EQ(note.last & 0xF0, 0x30);
            EXPECT_EQ(16 * rest.continuations + lowNibbleUnits(rest.last), unitsOf(c, k));
            EXPECT_LT(rest.last, 0x10);
            EXPECT_EQ(rest.notation, note.notation + 0x64);
        }
}

TEST(LengthCodes, NameOneLengthEach) {
    for (int c = 0; c < kTempoClassCount; ++c) {
        std::set<std::vector<std::uint8_t>> codes;
        for (int k = 0; k < kLengthCount; ++k) {
            const LengthCode& code = noteLengthCodes[c][k];
            codes.insert({code.continuations, code.last, code.notation});
            EXPECT_EQ(lengthIndexNamed(SndRecord::Kind::Note, code.notation), k);
        }
        EXPECT_EQ(codes.size(), std::size_t{kLengthCount});
    }
    // The notation codes group the lengths by note value: 32, 48, 16, 16., ...
    const int order[] = {1, 0, 3, 5, 6, 2, 7, 9, 10, 4, 11, 12, 13, 8, 14, 15, 16, 17, 18, 19};
    for (int code = 0; code < kLengthCount; ++code) EXPECT_EQ(noteLengthCodes[0][order[code]].notation, code);
}

TEST(TempoTable, EachRowHasTheDivisorNearestItsTempo) {
    int previous = 0;
    for (const TempoRow& row : tempoTable) {
        SCOPED_TRACE(row.tempo);
        EXPECT_GT(row.tempo, previous);
        previous = row.tempo;
        ASSERT_TRUE(row.classByte == 0x00 || row.classByte == 0x02);
        // A unit is an eighth of a quarter note in class 0, a sixth in class 1.
        const double speed = row.tempoClass() == 0 ? 480.0 : 640.0;
        int nearest = 1;
        for (int d = 2; d <= 32; ++d)
            if (std::abs(speed / d - row.tempo) < std::abs(speed / nearest - row.tempo)) nearest = d;
        EXPECT_EQ(row.divisor, nearest);
    }
}

}  // namespace
}  // namespace tone

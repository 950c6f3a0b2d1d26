// Every MML fault with its number, text, line and column.

#include <gtest/gtest.h>

#include <string>

#include "common/error.h"
#include "common/texts.h"
#include "tests/support/mml_translation.h"

namespace tone {
namespace {

using test::mmlErrorOf;
using namespace std::string_literals;

// Puts the byte in as it stands, even a control byte or half of a two-byte character, because the
// error's text keeps it raw; the hex form appears only in displayErrorText.
std::string illegal(char byte) { return std::string(texts::kMmlIllegalCharacter) + byte + "]"; }
// The argument carries its own leading blank, as in " 0", since nothing is added between the label
// and the number.
std::string badTempo(const char* shown) {
    return std::string(texts::kMmlBadTempo) + "\r" + std::string(texts::kMmlTempoLabel) + shown;
}
std::string badOctave(const char* shown) {
    return std::string(texts::kMmlBadOctave) + "\r" + std::string(texts::kMmlOctaveLabel) + shown;
}
const std::string kBadLength(texts::kBadLength);
const std::string kOutOfRange(texts::kMmlNoteOutOfRange);
const std::string kBadX(texts::kMmlBadXParameter);

struct Case {
    std::string text;
    int number;
    std::string errorText;
    std::int64_t line;
    // Counts bytes from 1, leaving NULs out. An illegal character is reported at its own column,
    // but a value is judged after its last digit, so the column is one past it: T1280 ends at 5
    // and fails at 6.
    std::int64_t column;
};

void expectErrors(std::span<const Case> cases) {
    for (const Case& c : cases) {
        // Cut to 40 characters because the stream-full texts run to thousands.
        SCOPED_TRACE(::testing::PrintToString(c.text.substr(0, 40)));
        const Error error = mmlErrorOf(c.text);
        EXPECT_EQ(error.number, c.number);
        EXPECT_EQ(error.text, c.errorText);
        EXPECT_EQ(error.line(), c.line);
        EXPECT_EQ(error.column(), c.column);
    }
}

// A final 0x1A is dropped before the scan, so of two the first is refused, as is one with a NUL
// behind it. A carriage return ends a line, also with NULs before its line feed, while a line feed
// alone is an illegal character.
TEST(MmlErrors, IllegalCharacterAtItsOwnColumn) {
    const Case cases[] = {
        {"h", 1, illegal('H'), 1, 1},  // upper-cased first
        {" ;", 1, illegal(';'), 1, 2},
        {"C\tD", 1, illegal('\t'), 1, 2},
        {"C4 4", 1, illegal('4'), 1, 4},
        {"C#+", 1, illegal('+'), 1, 3},
        {"C4...", 1, illegal('.'), 1, 5},
        {"CDE\nF\n", 1, illegal('\n'), 1, 4},
        {"C\x82\xa0", 1, illegal('\x82'), 1, 2},
        {"C\x82"
         "a",
         1, illegal('\x82'), 1, 2},
        {"C\r\n#", 1, illegal('#'), 2, 1},
        {"C\x1A\x1A", 1, illegal('\x1A'), 1, 2},
        {"C\x1A\0"s, 1, illegal('\x1A'), 1, 2},
        {"C\0\0D\0!"s, 1, illegal('!'), 1, 3},
        {";\r\n\r\n'\r\n*\r\n\r\n  ,", 1, illegal(','), 6, 3},
        {"C\r\0\nC\r\rC\n"s, 1, illegal('\n'), 4, 2},
    };
    expectErrors(cases);
}

// A missing number reads as 0. Numbers are held in single precision, where neighbours near 10^11
// lie 8192 apart, so 99999999999 is shown as 99999997952.
TEST(MmlErrors, TempoOutsideFourTo1279) {
    const Case cases[] = {
        {"T", 2, badTempo(" 0"), 1, 2},
        {"T0", 2, badTempo(" 0"), 1, 3},
        {"C T3", 2, badTempo(" 3"), 1, 5},
        {"T1280", 2, badTempo(" 1280"), 1, 6},
        {"T99999999999", 2, badTempo(" 99999997952"), 1, 13},
    };
    expectErrors(cases);
}

// The octave starts at 1, so < fails at once and the fifth > reaches 6. Forty nines exceed the
// largest single and are shown as that value.
TEST(MmlErrors, OctaveOutsideOneToFive) {
    const Case cases[] = {
        {"O7", 3, badOctave(" 7"), 1, 3},
        {"O0", 3, badOctave(" 0"), 1, 3},
        {"O", 3, badOctave(" 0"), 1, 2},
        {"O 4", 3, badOctave(" 0"), 1, 2},
        {"O5>", 3, badOctave(" 6"), 1, 4},
        {"O1<", 3, badOctave(" 0"), 1, 4},
        {"<", 3, badOctave(" 0"), 1, 2},
        {"C\r\n>>>>>", 3, badOctave(" 6"), 2, 6},
        {"O99999999999", 3, badOctave(" 99999997952"), 1, 13},
        {"O" + std::string(40, '9'), 3, badOctave(" 340282346638528859811704183484516925440"), 1, 42},
    };
    expectErrors(cases);
}

// O5B is note 107, the highest accepted; the sharp makes it 108. The fault comes only after the
// whole length, ties included, has been read.
TEST(MmlErrors, NoteAboveB5) {
    const Case cases[] = {
        {"O5B+", 4, kOutOfRange, 1, 5},
        {"O5B#4.", 4, kOutOfRange, 1, 7},
        {"O5C D E\r\nB#8^8", 4, kOutOfRange, 2, 6},
        // The length is checked before the range.
        {"O5B+3", 10, kBadLength, 1, 6},
    };
    expectErrors(cases);
}

// X without a number passes, so the second text fails only at X10.
TEST(MmlErrors, XAboveOne) {
    const Case cases[] = {
        {"X2", 9, kBadX, 1, 3},
        {"X0X1X X10", 9, kBadX, 1, 10},
    };
    expectErrors(cases);
}

// The sum of the tied parts must be in the table, not each part. L3 alone is accepted and fails at
// the first note or rest that uses it, even on a later line.
TEST(MmlErrors, LengthNotInTheTable) {
    const Case cases[] = {
        {"C3", 10, kBadLength, 1, 3},
        {"C1^1", 10, kBadLength, 1, 5},
        {"C32.", 10, kBadLength, 1, 5},
        {"C96", 10, kBadLength, 1, 4},
        {"R5", 10, kBadLength, 1, 3},
        {"L8.C.", 10, kBadLength, 1, 6},
        {"L3C", 10, kBadLength, 1, 4},
        {"L3\r\nR", 10, kBadLength, 2, 2},
        // Parts that need a number: at once, just after the empty digit run.
        {"L", 10, kBadLength, 1, 2},
        {"L0", 10, kBadLength, 1, 3},
        {"L8^", 10, kBadLength, 1, 4},
        {"C4^", 10, kBadLength, 1, 4},
        {"C4&C4", 10, kBadLength, 1, 4},
        {"C4_00.", 10, kBadLength, 1, 6},
    };
    expectErrors(cases);
}

TEST(MmlErrors, SndStreamFull) {
    // 1023 short notes fit with the end marks; the 1024th does not.
    const std::string notes(1023, 'C');
    // Each note takes two bytes per stream: 1023 * 2 plus the two-byte end mark is 2048.
    EXPECT_TRUE(test::translate(notes).result);
    const Case cases[] = {
        {notes + "C", 11, std::string(texts::kSndTooLarge), 1, 1025},
        {"C\r\n" + notes.substr(1) + "\r\nR8", 11, std::string(texts::kSndTooLarge), 3, 3},
        // Long notes take eight bytes of stream 0; after 255 of them the next
        // is refused.
        {[] {
             std::string text;
             for (int i = 0; i < 256; ++i) text += "C1..";
             return text;
         }(),
         11, std::string(texts::kSndTooLarge), 1, 1025},
        {[] {
             std::string text;
             // A tempo takes four bytes in each stream, so 511 of them and the end mark need 2046
             // bytes, and the 512th would need 2050.
             for (int i = 0; i < 512; ++i) text += "T120";
             return text;
         }(),
         11, std::string(texts::kSndTooLarge), 1, 2049},
    };
    expectErrors(cases);
}

// The error's text already holds a carriage return, so the report adds its number, line and column
// as further lines of the same kind.
TEST(MmlErrors, ReportOfO7) {
    const Error error = mmlErrorOf("O7");
    EXPECT_EQ(reportText(error), badOctave(" 7") + "\rNo. 3\rLine: 1\r" + std::string(texts::kReportColumn) + " 3");
}

// 0x82 is the first half of a two-byte character and means nothing alone, whereas 0xB1 is a whole
// character in one byte.
TEST(MmlErrors, ReportShowsAnUnprintableByteInHex) {
    EXPECT_EQ(displayErrorText(mmlErrorOf("C\x82\xa0")), std::string(texts::kMmlIllegalCharacter) + "\\x82]");
    EXPECT_EQ(displayErrorText(mmlErrorOf("\n")), std::string(texts::kMmlIllegalCharacter) + "\\x0A]");
    EXPECT_EQ(displayErrorText(mmlErrorOf("\xB1")), illegal('\xB1'));  // half-width katakana shows as itself
}

}  // namespace
}  // namespace tone

/*
 * Feeds stored bytes through MmlInput and compares the text that comes out. A SpanSource hands the
 * bytes over in pieces of a chosen size, so the same expectation is held against different piece
 * borders. textOf drains an input by peek and skip; other tests call the lookahead, the search and
 * the failure report directly.
 */
#include "mml/mml_input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/mml_translation.h"
#include "tests/support/failing_source.h"

namespace tone {
namespace {

using test::bytesOf;

// Everything the input gives, a byte at a time.
std::string textOf(std::string_view raw, std::size_t piece) {
    SpanSource source(bytesOf(raw), piece);
    MmlInput input(source);
    std::string text;
    for (int byte = input.peek(); byte != MmlInput::kEnd; byte = input.peek()) {
        text += static_cast<char>(byte);
        input.skip(1);
    }
    return text;
}

TEST(MmlInput, DropsZerosAndAFinalFileEnd) {
    using namespace std::string_literals;
    struct Case {
        std::string raw;
        std::string text;
    };
    // The s suffix keeps zeros inside a string, where a plain literal would end. The 0x1A and the
    // C after it are separate literals because C is a hex digit and would join the escape.
    const Case cases[] = {
        {""s, ""s},
        {"\x1A"s, ""s},
        {"C\x1A"s, "C"s},
        {"C\x1A\x1A"s, "C\x1A"s},  // only the very last one is the end mark
        {"\x1A"
         "C"s,
         "\x1A"
         "C"s},
        {"C\x1A\0"s, "C\x1A"s},  // the last byte as stored is the zero
        {"C\r\0\n\0"s, "C\r\n"s},
        {"\0\0\0"s, ""s},
        {"\0\x1A"s, ""s},
        {"a\nb\r\n"s, "a\nb\r\n"s},  // line feeds are text like any byte
    };
    for (const Case& c : cases) {
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{3}, MmlInput::kPieceSize}) {
            SCOPED_TRACE(::testing::PrintToString(c.raw) + " in pieces of " + std::to_string(piece));
            EXPECT_EQ(textOf(c.raw, piece), c.text);
        }
    }
}

TEST(MmlInput, ReadsPastManyPieces) {
    // Zeros, a 0x1A inside and one at the end, over several 64 KiB pieces.
    std::string raw;
    std::string text;
    for (int i = 0; i < 300000; ++i) {
        // Seven is tested before eleven, so i = 77 gives a zero. The end mark is byte 300001,
        // alone in its piece when pieces hold 1000 bytes.
        const char byte = static_cast<char>(i % 7 == 0 ? 0 : i % 11 == 0 ? 0x1A : 'A' + i % 26);
        raw += byte;
        if (byte != 0) text += byte;
    }
    raw += '\x1A';
    EXPECT_EQ(textOf(raw, MmlInput::kPieceSize), text);
    EXPECT_EQ(textOf(raw, 1000), text);
}

TEST(MmlInput, LooksAheadAcrossPieces) {
    using namespace std::string_view_literals;
    SpanSource source(bytesOf("AB\0C"sv), 1);
    MmlInput input(source);
    EXPECT_EQ(input.peek(1), 'B');
    input.skip(1);
    // The dropped zero is not counted: from B, one ahead is C, and skip(2) then passes both.
    EXPECT_EQ(input.peek(1), 'C');
    input.skip(2);
    EXPECT_EQ(input.peek(1), MmlInput::kEnd);
    EXPECT_EQ(input.peek(), MmlInput::kEnd);
}

TEST(MmlInput, SkipsPastAByteInAnyPiece) {
    const std::string raw = std::string(200000, ';') + "\r" + "X";
    for (const std::size_t piece : {std::size_t{7}, MmlInput::kPieceSize}) {
        SpanSource source(bytesOf(raw), piece);
        MmlInput input(source);
        input.skipPast('\r');
        EXPECT_EQ(input.peek(), 'X');
        // No carriage return is left, so this search runs to the end.
        input.skipPast('\r');
        EXPECT_TRUE(input.atEnd());
    }
}

TEST(MmlInput, AFailedReadEndsTheTextAndIsKept) {
    fake::FailingSource source("C");
    MmlInput input(source);
    EXPECT_EQ(input.peek(), 'C');
    input.skip(1);
    // A failed read looks like the end of the text; failure() tells the two apart.
    EXPECT_TRUE(input.atEnd());
    ASSERT_TRUE(input.failure().has_value());
    EXPECT_EQ(input.failure()->number, EIO);
}

}  // namespace
}  // namespace tone

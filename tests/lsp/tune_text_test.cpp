#include "lsp/tune_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tone::lsp {
namespace {

std::string bytesOf(const TuneText& text) { return {text.fileBytes().begin(), text.fileBytes().end()}; }

TEST(TuneText, IsTheFileTonewrightReadsWhateverTheLineEnds) {
    // "ド" is 83 68 in CP932; the emoji has no CP932 form and keeps its UTF-8.
    const std::string expected = "; \x83\x68\r\nC\r\n\r\nD \xF0\x9F\x8E\xB5\r\n";
    for (const std::string client : {"; ド\nC\n\nD 🎵\n", "; ド\r\nC\r\n\r\nD 🎵\r\n", "; ド\rC\r\rD 🎵\r"}) {
        SCOPED_TRACE(client);
        const TuneText text(client);
        EXPECT_EQ(bytesOf(text), expected);
        EXPECT_EQ(text.lineCount(), 4u);
    }
    EXPECT_EQ(bytesOf(TuneText("C D")), "C D");  // no line end added
    EXPECT_EQ(bytesOf(TuneText("")), "");
}

TEST(TuneText, MapsByteColumnsToUtf16UnitsAndBack) {
    // Bytes:  ;  sp Ｃ(2) 🎵(4) sp C
    // Units:  ;  sp Ｃ(1) 🎵(2) sp C
    const TuneText text("; Ｃ🎵 C\nC D");
    struct Case {
        std::size_t column, units;
    };
    for (const Case each : {Case{0, 0}, {1, 1}, {2, 2}, {4, 3}, {8, 5}, {9, 6}, {10, 7}}) {
        SCOPED_TRACE(each.column);
        EXPECT_EQ(text.unitsAt(0, each.column), each.units);
        EXPECT_EQ(text.columnAt(0, each.units), each.column);
    }
    // Inside a character: the character's start.
    EXPECT_EQ(text.unitsAt(0, 3), 2u);
    EXPECT_EQ(text.unitsAt(0, 6), 3u);
    EXPECT_EQ(text.columnAt(0, 4), 4u);  // between the emoji's two units
    EXPECT_EQ(text.characterEnd(0, 2), 4u);
    EXPECT_EQ(text.characterEnd(0, 4), 8u);
    // Past the end: the line's end; an ASCII line is its own map.
    EXPECT_EQ(text.unitsAt(0, 99), 7u);
    EXPECT_EQ(text.columnAt(0, 99), 10u);
    EXPECT_EQ(text.unitsAt(1, 2), 2u);
    EXPECT_EQ(text.columnAt(1, 99), 3u);
    EXPECT_EQ(text.lineBytes(5), "");
}

TEST(TuneText, CountsUtf8BytesForAClientThatAsks) {
    // Ｃ is three bytes of UTF-8 and the emoji four.
    const TuneText text("; Ｃ🎵 C", PositionEncoding::Utf8);
    struct Case {
        std::size_t column, units;
    };
    for (const Case each : {Case{2, 2}, {4, 5}, {8, 9}, {10, 11}}) {
        SCOPED_TRACE(each.column);
        EXPECT_EQ(text.unitsAt(0, each.column), each.units);
        EXPECT_EQ(text.columnAt(0, each.units), each.column);
    }
}

}  // namespace
}  // namespace tone::lsp

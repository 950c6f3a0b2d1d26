/*
 * Checks the texts that errors are shown with, from a single number up to a whole report. Each
 * report test builds an Error through the factory for its kind and formats it. The result is in
 * CP932, so it goes through cp932ToUtf8 before it is compared with the UTF-8 literals here; a
 * fault in that conversion would therefore show up in these tests too.
 */
#include "common/error.h"

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "common/number_text.h"
#include "common/texts.h"

namespace tone {
namespace {

TEST(NumberToText, SpaceBeforeEveryNumberThatIsNotNegative) {
    EXPECT_EQ(numberToText(std::int64_t{7}), " 7");
    EXPECT_EQ(numberToText(std::int64_t{0}), " 0");
    EXPECT_EQ(numberToText(std::int64_t{-3}), "-3");
    // A float near 1e11 can only hold multiples of 8192, and the closest is 99999997952. The text
    // shows that stored value in full, without rounding or an exponent.
    EXPECT_EQ(numberToText(1e11f), " 99999997952");
    EXPECT_EQ(numberToText(3.4028234663852886e38f), " 340282346638528859811704183484516925440");
    EXPECT_EQ(numberToText(6.0f), " 6");
}

TEST(ReportText, MmlOctaveError) {
    std::string text(texts::kMmlBadOctave);
    text += '\r';
    text += texts::kMmlOctaveLabel;
    // The space after the label's colon in the expected text comes from numberToText, which gives
    // " 7".
    text += numberToText(7.0f);
    const Error error = Error::mml(3, text, 1, 3);
    EXPECT_EQ(cp932ToUtf8(reportText(error)), "オクターブ値が不適当です\rｵｸﾀｰﾌﾞ: 7\rNo. 3\rLine: 1\r位置: 3");
}

TEST(ReportText, SndPositions) {
    const Error error = Error::snd(1, std::string(texts::kSndBadRecord) + "70]", 4, 4);
    EXPECT_EQ(cp932ToUtf8(reportText(error)), "不正なファイルです[70]\rNo. 1\r前: 4\r後: 4");
}

// The box's lines are joined by CR: a CR in the path must not start one.
TEST(ReportText, RuntimeFailureShowsControlBytesOfThePath) {
    // The length is given because the path holds a NUL, at which a plain literal would end: 6
    // characters of "/tmp/a", CR, b, 1B, NUL and 5 of "c.mml" make 15.
    const Error error = Error::system(RunStep::OpenSource, 0, std::string("/tmp/a\rb\x1B\0c.mml", 15));
    EXPECT_EQ(cp932ToUtf8(reportText(error)), "変換ファイルを開けません。\r/tmp/a\\x0Db\\x1B\\x00c.mml");
}

// B1 is a whole character in CP932, a half-width katakana, and is shown as such. 82 only starts a
// pair, so alone it appears as an escape, and so does the space.
TEST(DisplayErrorText, OffendingByteShownAsItselfOnlyWhenPrintable) {
    const std::pair<char, std::string> cases[] = {
        {'H', "H"},    {'\t', "\\x09"}, {'\n', "\\x0A"},   {'\x82', "\\x82"},
        {'\xB1', "ｱ"}, {' ', "\\x20"},  {'\x7F', "\\x7F"},
    };
    for (const auto& [byte, shown] : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(byte)));
        const Error error = Error::mml(1, std::string(texts::kMmlIllegalCharacter) + byte + "]", 1, 1);
        EXPECT_EQ(cp932ToUtf8(displayErrorText(error)), "不正な文字が見つかりました[" + shown + "]");
        // The 2 stands for the byte and the closing bracket: escaping happens in the displayed
        // text only.
        EXPECT_EQ(error.text.size(), texts::kMmlIllegalCharacter.size() + 2);  // the raw text keeps the byte
    }
}

TEST(Cp932, ConvertsAsTheWindowsCodePage) {
    EXPECT_EQ(cp932ToUtf8("\x5C"), "\\");                // not a yen sign
    EXPECT_EQ(cp932ToUtf8("\x81\x60"), "\xEF\xBD\x9E");  // U+FF5E, the wave dash of CP932
    EXPECT_EQ(cp932ToUtf8("A\x80"
                          "B"),
              "AB");  // a byte that forms no character is skipped
}

}  // namespace
}  // namespace tone

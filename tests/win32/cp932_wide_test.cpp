#include "common/cp932_wide.h"

#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "common/texts.h"

namespace tone {
namespace {

TEST(Cp932Wide, TurnsTheProgramsTextsIntoUtf16AndBack) {
    // The title of toneback has a full-width space; its status texts and the
    // half-width katakana captions come back byte for byte.
    for (std::string_view text : {texts::kTitleToneback, texts::kTitleTonewright, texts::kLabelSource,
                                  texts::kOfferPlayback, texts::kDialogFilterMml}) {
        SCOPED_TRACE(cp932ToUtf8(text));
        bool lossy = true;
        EXPECT_EQ(wideToCp932(cp932ToWide(text), &lossy), text);
        EXPECT_FALSE(lossy);
    }
    EXPECT_EQ(cp932ToWide(texts::kLabelSource), L"\u5909\u63DB\uFF8C\uFF67\uFF72\uFF99");  // 変換ﾌｧｲﾙ
}

TEST(Cp932Wide, DropsBytesThatFormNoCharacterAsLinuxDoes) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"A\x80" "B", L"AB"}, {"A\xA0" "B", L"AB"}, {"A\xFD\xFE\xFF" "B", L"AB"},
        {"\x5C", L"\\"},                 // a backslash, not a yen sign
        {"\x81\x60", L"\uFF5E"},         // CP932's wave dash
        {"\x95\x5C", L"\u8868"},         // 表: its second byte is a backslash's
        {"A\x82", L"A"},                 // a lead byte at the very end
    };
    for (const auto& [cp932, wide] : cases) {
        SCOPED_TRACE(cp932);
        EXPECT_EQ(cp932ToWide(cp932), wide);
    }
}

TEST(Cp932Wide, MarksACharacterWithoutAFormInsteadOfALookAlike) {
    bool lossy = false;
    EXPECT_EQ(wideToCp932(L"C:\\caf\u00E9\\\u266A.mml", &lossy), "C:\\caf?\\\x81\xF4.mml");
    EXPECT_TRUE(lossy);
    EXPECT_EQ(wideToCp932(L"C:\\\u03B1.mml", &lossy), "C:\\\x83\xBF.mml");  // Greek alpha is in CP932
    EXPECT_FALSE(lossy);
}

}  // namespace
}  // namespace tone

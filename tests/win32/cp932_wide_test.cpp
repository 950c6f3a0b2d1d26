/*
 * Compares the CP932 tables with the code page of the Windows that runs the test, then checks them
 * against fixed answers. The functions in namespace codepage build the reference from
 * MultiByteToWideChar and WideCharToMultiByte. The three Cp932Tables tests run that reference
 * beside the table functions over whole ranges of input, and the Cp932Wide tests use chosen texts
 * with the results written out.
 */
#include "common/cp932_wide.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <expected>
#include <string>
#include <utility>

#include "common/cp932.h"
#include "common/texts.h"
#include "common/utf8.h"

namespace tone {
namespace {

// What Windows' own code page 932 says, as the Windows build asked it before
// the tables: character by character, without the single bytes that it maps
// to control and private-use characters (0x80, 0xA0, 0xFD to 0xFF) and with
// the JIS forms of nine characters written as code page 932's own.
namespace codepage {

constexpr UINT k932 = 932;

// Looks at the first byte, so the argument must not be empty. A two-byte sequence is never caught
// here, whatever its lead byte.
bool formsNoCharacter(std::string_view bytes) {
    const auto byte = static_cast<BYTE>(bytes.front());
    return bytes.size() == 1 && (byte == 0x80 || byte == 0xA0 || byte >= 0xFD);
}

std::wstring toWide(std::string_view cp932) {
    std::wstring wide;
    while (!cp932.empty()) {
        // A lead byte counts as half of a pair only when another byte follows. At the very end it
        // is tried alone, refused and dropped.
        const std::size_t length = cp932.size() >= 2 && ::IsDBCSLeadByteEx(k932, static_cast<BYTE>(cp932.front())) ? 2
                                                                                                                   : 1;
        wchar_t converted[2];
        const int count = formsNoCharacter(cp932.substr(0, length))
                              ? 0
                              : ::MultiByteToWideChar(k932, MB_ERR_INVALID_CHARS, cp932.data(),
                                                      static_cast<int>(length), converted, 2);
        if (count > 0) {
            wide.append(converted, static_cast<std::size_t>(count));
            cp932.remove_prefix(length);
        } else {
            // After a refused pair only its first byte is dropped, so the second gets its own
            // chance to start a character.
            cp932.remove_prefix(1);
        }
    }
    return wide;
}

std::string wideToUtf8(std::wstring_view wide) {
    // Three bytes for each UTF-16 unit are enough: a single unit needs at most three, and a
    // surrogate pair needs four for its two units.
    std::string utf8(wide.size() * 3, '\0');
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                                             static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return utf8;
}

std::string fromWide(std::wstring_view wide, bool& lossy) {
    std::string cp932(wide.size() * 2, '\0');
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS Windows may put a similar character in place of one the code
    // page lacks, and usedDefault would not report it. With the flag such a character becomes "?"
    // and sets lossy.
    const int length = ::WideCharToMultiByte(k932, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                                             cp932.data(), static_cast<int>(cp932.size()), "?", &usedDefault);
    cp932.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    lossy = usedDefault != FALSE;
    return cp932;
}

// Each pair holds the character as the UTF-8 text may have it and the one handed to Windows
// instead. U+301C, for example, goes in as U+FF5E and so becomes the bytes 81 60.
constexpr std::array<std::pair<char32_t, wchar_t>, 9> kJisForms{{
    {0x00A2, 0xFFE0},
    {0x00A3, 0xFFE1},
    {0x00A5, 0x005C},
    {0x00AC, 0xFFE2},
    {0x2014, 0x2015},
    {0x2016, 0x2225},
    {0x203E, 0x007E},
    {0x2212, 0xFF0D},
    {0x301C, 0xFF5E},
}};

// Converts one character at a time so that a failure can name its place: the error value is the
// byte offset of the first character that is malformed or has no form in the code page.
std::expected<std::string, std::size_t> fromUtf8(std::string_view utf8) {
    std::string cp932;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character character = decodeUtf8(utf8.substr(at));
        if (character.size == 0) return std::unexpected(at);
        std::wstring wide;
        if (character.code >= 0x10000) {
            // Characters above U+FFFF are split into a surrogate pair. For U+1F3B5 the remainder
            // is 0xF3B5: its upper bits 0x3C give D83C and its lower ten bits 0x3B5 give DFB5.
            wide += static_cast<wchar_t>(0xD800 + ((character.code - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((character.code - 0x10000) & 0x3FF));
        } else {
            wide += static_cast<wchar_t>(character.code);
            for (const auto& [jis, form] : kJisForms)
                if (jis == character.code) wide = std::wstring(1, form);
        }
        bool lossy = false;
        const std::string bytes = fromWide(wide, lossy);
        // A single byte that reads back as nothing is refused as well, though Windows wrote it
        // without a complaint. The empty case has to be tested first, because formsNoCharacter
        // reads the first byte.
        if (bytes.empty() || lossy || formsNoCharacter(bytes)) return std::unexpected(at);
        cp932 += bytes;
        at += character.size;
    }
    return cp932;
}

}  // namespace codepage

std::string hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        // The cast to BYTE matters where char is signed: a byte such as 0x81 would otherwise give
        // a negative index.
        text += kDigits[static_cast<BYTE>(c) >> 4];
        text += kDigits[static_cast<BYTE>(c) & 15];
    }
    return text;
}

TEST(Cp932Tables, ReadEveryOneAndTwoByteSequenceAsCodePage932Does) {
    int differences = 0;
    for (int first = 0; first < 256; ++first) {
        // A second value of -1 stands for the first byte alone, so each lead byte is also tried at
        // the end of a text.
        for (int second = -1; second < 256; ++second) {
            std::string bytes(1, static_cast<char>(first));
            if (second >= 0) bytes += static_cast<char>(second);
            const std::wstring wide = codepage::toWide(bytes);
            // The count goes up only on a mismatch, and just the first ten are printed. The final
            // check still sees the full number without flooding the log.
            if ((cp932ToWide(bytes) != wide || cp932ToUtf8(bytes) != codepage::wideToUtf8(wide)) && ++differences <= 10)
                ADD_FAILURE() << hex(bytes) << ": " << hex(cp932ToUtf8(bytes)) << ", code page 932 "
                              << hex(codepage::wideToUtf8(wide));
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cp932Tables, WriteEveryCodePointOfAUtf8TextAsCodePage932Does) {
    int differences = 0;
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are not characters of their own and have no valid UTF-8 form.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        // The neighbours show that the text around the character survives. They also put a refused
        // character at offset 1, and the comparison covers that offset as well as converted text.
        const std::string utf8 = "A" + encodeUtf8(code) + "B";
        const auto tables = utf8ToCp932(utf8), windows = codepage::fromUtf8(utf8);
        if (tables != windows && ++differences <= 10)
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(code) << ": "
                          << (tables ? hex(*tables) : "refused") << ", code page 932 "
                          << (windows ? hex(*windows) : "refused");
    }
    EXPECT_EQ(differences, 0);
}

TEST(Cp932Tables, WriteEveryUtf16UnitAsCodePage932DoesButForBytesThatReadAsNothing) {
    // Code page 932 writes U+0080 and U+F8F0 to U+F8F3 as single bytes that
    // it reads back as nothing: a name with one would name another file, so
    // the tables count it as lossy.
    int differences = 0;
    // Each unit stands alone, so the surrogate range is covered here too, as halves without a
    // partner.
    for (int unit = 0; unit < 0x10000; ++unit) {
        const std::wstring wide(1, static_cast<wchar_t>(unit));
        bool lossy = false, windowsLossy = false;
        const std::string tables = wideToCp932(wide, &lossy);
        std::string windows = codepage::fromWide(wide, windowsLossy);
        if (unit == 0x80 || (unit >= 0xF8F0 && unit <= 0xF8F3)) {
            // First confirms that Windows' byte really reads back as nothing, then replaces its
            // answer with the one expected of the tables.
            EXPECT_EQ(codepage::toWide(windows), L"");
            windows = "?";
            windowsLossy = true;
        }
        if ((tables != windows || lossy != windowsLossy) && ++differences <= 10)
            ADD_FAILURE() << "U+" << std::hex << unit << ": " << hex(tables) << (lossy ? " lossy" : "")
                          << ", code page 932 " << hex(windows) << (windowsLossy ? " lossy" : "");
    }
    EXPECT_EQ(differences, 0);
    bool lossy = false;
    // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part
    // of the escape before it.
    EXPECT_EQ(wideToCp932(L"a\xD83C\xDFB5"
                          L"b",
                          &lossy),
              "a??b");  // each half of a pair, as Windows
    EXPECT_TRUE(lossy);
}

TEST(Cp932Wide, TurnsTheProgramsTextsIntoUtf16AndBack) {
    // The title of toneback has a full-width space; its status texts and the
    // half-width katakana captions come back byte for byte.
    for (std::string_view text : {texts::kTitleToneback, texts::kTitleTonewright, texts::kLabelSource,
                                  texts::kOfferPlayback, texts::kDialogFilterMml}) {
        SCOPED_TRACE(cp932ToUtf8(text));
        // Starts as true so that the check below proves the conversion clears the flag itself.
        bool lossy = true;
        EXPECT_EQ(wideToCp932(cp932ToWide(text), &lossy), text);
        EXPECT_FALSE(lossy);
    }
    EXPECT_EQ(cp932ToWide(texts::kLabelSource), L"\u5909\u63DB\uFF8C\uFF67\uFF72\uFF99");  // 変換ﾌｧｲﾙ
}

TEST(Cp932Wide, DropsBytesThatFormNoCharacterAsLinuxDoes) {
    // The strings are split before "B" for the same reason: as a hexadecimal digit it would join
    // the escape in front of it.
    const std::pair<std::string, std::wstring> cases[] = {
        {"A\x80"
         "B",
         L"AB"},
        {"A\xA0"
         "B",
         L"AB"},
        {"A\xFD\xFE\xFF"
         "B",
         L"AB"},
        {"\x5C", L"\\"},          // a backslash, not a yen sign
        {"\x81\x60", L"\uFF5E"},  // CP932's wave dash
        {"\x95\x5C", L"\u8868"},  // 表: its second byte is a backslash's
        {"A\x82", L"A"},          // a lead byte at the very end
    };
    for (const auto& [cp932, wide] : cases) {
        SCOPED_TRACE(cp932);
        EXPECT_EQ(cp932ToWide(cp932), wide);
    }
}

TEST(Cp932Wide, MarksACharacterWithoutAFormInsteadOfALookAlike) {
    bool lossy = false;
    // The accented letter must become "?" and not a plain "e", while the note U+266A does have a
    // form, the bytes 81 F4.
    EXPECT_EQ(wideToCp932(L"C:\\caf\u00E9\\\u266A.mml", &lossy), "C:\\caf?\\\x81\xF4.mml");
    EXPECT_TRUE(lossy);
    // lossy is still true from the call before, so this also shows that a clean conversion resets
    // it.
    EXPECT_EQ(wideToCp932(L"C:\\\u03B1.mml", &lossy), "C:\\\x83\xBF.mml");  // Greek alpha is in CP932
    EXPECT_FALSE(lossy);
}

}  // namespace
}  // namespace tone

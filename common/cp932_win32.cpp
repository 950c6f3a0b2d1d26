// CP932 on Windows, through the system's own tables for code page 932.
#include <windows.h>

#include <array>
#include <utility>

#include "common/cp932.h"
#include "common/cp932_wide.h"
#include "common/utf8.h"

namespace tone {

namespace {

constexpr UINT kCodePage = 932;

// One character's bytes at the start of `bytes`: two after a lead byte.
std::size_t characterLength(std::string_view bytes) {
    const auto lead = static_cast<BYTE>(bytes.front());
    return bytes.size() >= 2 && ::IsDBCSLeadByteEx(kCodePage, lead) ? 2 : 1;
}

// Single bytes that Windows' table maps to control or private-use characters
// but that form no character of CP932 text (iconv refuses them too).
bool formsNoCharacter(std::string_view bytes, std::size_t length) {
    const auto byte = static_cast<BYTE>(bytes.front());
    return length == 1 && (byte == 0x80 || byte == 0xA0 || byte >= 0xFD);
}

// The characters that the JIS tables have where code page 932 has their
// full-width forms (and the yen sign and overline where it has the ASCII
// bytes): UTF-8 text written with them goes into the same bytes as with the
// characters of code page 932, as on Linux.
constexpr std::array<std::pair<char32_t, wchar_t>, 9> kJisForms{{
    {0x00A2, 0xFFE0},  // cent sign
    {0x00A3, 0xFFE1},  // pound sign
    {0x00A5, 0x005C},  // yen sign
    {0x00AC, 0xFFE2},  // not sign
    {0x2014, 0x2015},  // em dash
    {0x2016, 0x2225},  // double vertical line
    {0x203E, 0x007E},  // overline
    {0x2212, 0xFF0D},  // minus sign
    {0x301C, 0xFF5E},  // wave dash
}};

wchar_t codePageForm(char32_t code) {
    for (const auto& [jis, form] : kJisForms)
        if (jis == code) return form;
    return static_cast<wchar_t>(code);
}

}  // namespace

std::wstring cp932ToWide(std::string_view cp932) {
    std::wstring wide;
    wide.reserve(cp932.size());
    while (!cp932.empty()) {
        // Character by character, so that a byte that forms nothing is
        // dropped alone instead of failing the whole text.
        const std::size_t length = characterLength(cp932);
        if (formsNoCharacter(cp932, length)) {
            cp932.remove_prefix(1);
            continue;
        }
        wchar_t converted[2];
        const int count = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, cp932.data(),
                                                static_cast<int>(length), converted, 2);
        if (count > 0) {
            wide.append(converted, static_cast<std::size_t>(count));
            cp932.remove_prefix(length);
        } else {
            cp932.remove_prefix(1);
        }
    }
    return wide;
}

std::string wideToCp932(std::wstring_view wide, bool* lossy) {
    if (lossy) *lossy = false;
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    BOOL usedDefault = FALSE;
    const int length =
        ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string cp932(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0)
        ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide.data(), size, cp932.data(), length, "?",
                              &usedDefault);
    if (lossy) *lossy = usedDefault != FALSE;
    return cp932;
}

std::string cp932ToUtf8(std::string_view cp932) {
    const std::wstring wide = cp932ToWide(cp932);
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::expected<std::string, std::size_t> utf8ToCp932(std::string_view utf8) {
    std::string cp932;
    cp932.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character character = decodeUtf8(utf8.substr(at));
        if (character.size == 0) return std::unexpected(at);
        // One character in UTF-16 (a surrogate pair above the first plane),
        // then in code page 932 without a "best fit" stand-in.
        wchar_t wide[2];
        int units = 1;
        if (character.code >= 0x10000) {
            const char32_t above = character.code - 0x10000;
            wide[0] = static_cast<wchar_t>(0xD800 + (above >> 10));
            wide[1] = static_cast<wchar_t>(0xDC00 + (above & 0x3FF));
            units = 2;
        } else {
            wide[0] = codePageForm(character.code);
        }
        char bytes[8];
        BOOL usedDefault = FALSE;
        const int length = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, wide, units, bytes, sizeof bytes,
                                                 nullptr, &usedDefault);
        if (length <= 0 || usedDefault) return std::unexpected(at);
        // (Windows' table gives U+0080 and U+F8F0 to U+F8F3 single bytes that
        // are no CP932 text.)
        if (formsNoCharacter(std::string_view(bytes, static_cast<std::size_t>(length)),
                             static_cast<std::size_t>(length)))
            return std::unexpected(at);
        cp932.append(bytes, static_cast<std::size_t>(length));
        at += character.size;
    }
    return cp932;
}

}  // namespace tone

/*
 * Turns UTF-16 bytes into UTF-8 one code unit at a time, in the byte order the caller names. The
 * first malformed unit ends the call without a text, so a caller never gets a part of one.
 */
#include "common/utf16.h"

#include <cstdint>

#include "common/utf8.h"

namespace tone {

std::optional<std::string> utf16ToUtf8(std::string_view bytes, ByteOrder order) {
    // An even size is what lets unitAt read bytes[at + 1] at every step.
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unitAt = [&](std::size_t at) {
        const auto first = static_cast<std::uint8_t>(bytes[at]), second = static_cast<std::uint8_t>(bytes[at + 1]);
        return order == ByteOrder::LittleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second);
    };
    std::string utf8;
    utf8.reserve(bytes.size() / 2);
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        const char16_t unit = unitAt(at);
        char32_t code = unit;
        if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;  // a low surrogate alone
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (at + 4 > bytes.size()) return std::nullopt;
            const char16_t low = unitAt(at + 2);
            if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
            code = 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (char32_t{low} - 0xDC00);
            at += 2;
        }
        if (code < 0x80)
            utf8 += static_cast<char>(code);
        else
            utf8 += encodeUtf8(code);
    }
    return utf8;
}

}  // namespace tone

#include "report/source_form.h"

#include "common/cp932.h"
#include "common/utf16.h"
#include "common/utf8.h"

namespace tone {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLittleEndianMark = "\xFF\xFE";
constexpr std::string_view kBigEndianMark = "\xFE\xFF";
constexpr std::size_t kTabStop = 8;

bool hasNonAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

UnmappedCharacter unmappedAt(std::string_view text, std::size_t offset) {
    UnmappedCharacter unmapped;
    unmapped.line = 1;
    std::size_t lineStart = 0;
    // A line ends at LF, or at a CR that no LF follows, so CR LF counts once, at its LF.
    for (std::size_t i = 0; i < offset; ++i)
        if (text[i] == '\n' || (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) {
            ++unmapped.line;
            lineStart = i + 1;
        }
    unmapped.column = static_cast<std::int64_t>(offset - lineStart) + 1;
    const Utf8Character character = decodeUtf8(text.substr(offset));
    unmapped.character = std::string(text.substr(offset, character.size == 0 ? 1 : character.size));
    return unmapped;
}

// The byte order of a UTF-16 text without a byte-order mark: an MML text is
// mostly ASCII, whose characters have a zero byte on one side of each pair
// (on the second in little-endian order); the other side never has one, as
// no character of a text is U+0000 or has a low byte of zero often. A text
// in CP932 or UTF-8 has no zero bytes beyond a stray one.
std::optional<ByteOrder> utf16Order(std::string_view text) {
    if (text.size() < 2 || text.size() % 2 != 0) return std::nullopt;
    std::size_t zerosFirst = 0, zerosSecond = 0;
    for (std::size_t at = 0; at < text.size(); at += 2) {
        zerosFirst += text[at] == '\0';
        zerosSecond += text[at + 1] == '\0';
    }
    const std::size_t half = text.size() / 4;  // half the pairs
    if (zerosSecond > half && zerosFirst == 0) return ByteOrder::LittleEndian;
    if (zerosFirst > half && zerosSecond == 0) return ByteOrder::BigEndian;
    return std::nullopt;
}

}  // namespace

NormalizedText normalizeMmlText(std::string_view text) {
    NormalizedText result;
    std::optional<ByteOrder> order;
    if (text.starts_with(kLittleEndianMark) || text.starts_with(kBigEndianMark)) {
        order = text.starts_with(kLittleEndianMark) ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
        text.remove_prefix(2);
        result.byteOrderMark = true;
    } else {
        order = utf16Order(text);
    }
    std::string cp932;
    if (order) {
        // Read as UTF-16, never as bytes; a text that is not well-formed or
        // has a character without a CP932 form is left as it is.
        const std::optional<std::string> utf8 = utf16ToUtf8(text, *order);
        if (!utf8) {
            NormalizedText left;
            left.encoding = TextEncoding::Utf16;
            left.malformedUtf16 = true;
            return left;
        }
        result.encoding = TextEncoding::Utf16;
        auto converted = utf8ToCp932(*utf8);
        if (!converted) {
            NormalizedText left;
            left.encoding = TextEncoding::Utf16;
            left.unmapped = unmappedAt(*utf8, converted.error());
            return left;
        }
        cp932 = std::move(*converted);
        text = cp932;
        result.utf16 = true;
    } else if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
        result.byteOrderMark = true;
    }
    if (!result.utf16 && hasNonAscii(text) && isUtf8(text) && (result.byteOrderMark || !isCp932(text))) {
        result.encoding = TextEncoding::Utf8;
        if (auto converted = utf8ToCp932(text)) {
            cp932 = std::move(*converted);
            text = cp932;
            result.utf8 = true;
            result.encoding = TextEncoding::Cp932;
        } else {
            result.unmapped = unmappedAt(text, converted.error());
        }
    }
    // Line ends and tabs on CP932 bytes, or on UTF-8 ones: no trail byte of
    // a character of either is a CR, LF or tab, so they are found byte by
    // byte.
    std::string& out = result.text;
    out.reserve(text.size() + text.size() / 8);
    std::size_t column = 0;  // bytes since the line began
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            const bool crLf = c == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            if (!crLf) result.lineEnds = true;
            out += "\r\n";
            if (crLf) ++i;
            column = 0;
        } else if (c == '\t') {
            const std::size_t spaces = kTabStop - column % kTabStop;
            out.append(spaces, ' ');
            column += spaces;
            result.tabs = true;
        } else {
            out += c;
            ++column;
        }
    }
    return result;
}

}  // namespace tone

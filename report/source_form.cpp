/*
 * Rewrites a text in two steps on the whole, then one pass over its bytes. A leading byte-order
 * mark is cut off first, so that it neither counts as a non-ASCII byte nor reaches the conversion
 * to CP932. The pass then sees the converted bytes, or the old ones if a character could not be
 * converted.
 */
#include "report/source_form.h"

#include "common/cp932.h"
#include "common/utf8.h"

namespace tone {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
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

}  // namespace

NormalizedText normalizeMmlText(std::string_view text) {
    NormalizedText result;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
        result.byteOrderMark = true;
    }
    // Declared outside the block because `text` is only a view: after the conversion it points
    // into this string until the loop below ends.
    std::string cp932;
    if (hasNonAscii(text) && isUtf8(text)) {
        if (auto converted = utf8ToCp932(text)) {
            cp932 = std::move(*converted);
            text = cp932;
            result.utf8 = true;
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
            // At column 3 a tab gives 5 spaces, at column 8 a full 8; it is never 0.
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

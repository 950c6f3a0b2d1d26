#pragma once
// The form in which tonewright reads a text, and turning a text saved by
// another editor into it: lines that end in CR LF, no byte-order mark, the
// Japanese code page (CP932) rather than UTF-8 or UTF-16, and spaces rather
// than tabs. A text in CP932 already keeps its bytes; only its line ends and
// tabs change. None of these changes what the text converts to, except that
// the text then converts at all. A UTF-8 text with a character that CP932
// lacks stays UTF-8, and the other fixes are still made; a UTF-16 text with
// such a character is left as it is.
//
// A text without a byte-order mark that is CP932 through and through (each
// byte or pair of bytes a character of the code page, as tonewright reads
// it) stays CP932 even when its bytes are also well-formed UTF-8: half-width
// katakana pairs such as 0xC2 0xB0 are both. A UTF-16 text is told by its
// byte-order mark, or without one by the zero bytes of its ASCII characters,
// all on one side of each pair.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tone {

// A character of a UTF-8 text that has no form in CP932.
struct UnmappedCharacter {
    std::string character;    // as UTF-8
    std::int64_t line = 0;    // from 1
    std::int64_t column = 0;  // from 1, in bytes of the UTF-8 text
};

// The encoding a text was read in.
enum class TextEncoding { Cp932, Utf8, Utf16 };

struct NormalizedText {
    std::string text;
    // What was changed.
    bool lineEnds = false;  // LF alone or CR alone became CR LF
    bool byteOrderMark = false;
    bool utf8 = false;   // UTF-8 became CP932
    bool utf16 = false;  // UTF-16 became CP932
    TextEncoding encoding = TextEncoding::Cp932;
    bool tabs = false;  // tabs became spaces, up to the next multiple of 8 bytes
    // The first character that kept the text from becoming CP932: the text
    // is then not fully in tonewright's form.
    std::optional<UnmappedCharacter> unmapped;
    // A text that reads as UTF-16 (a byte-order mark says so, or its zero
    // bytes) but is not well-formed: it is left as it is.
    bool malformedUtf16 = false;

    bool changed() const { return lineEnds || byteOrderMark || utf8 || utf16 || tabs; }
};

// The text turned UTF-8 to CP932 only when the whole text is well-formed
// UTF-8 with bytes beyond ASCII (and a byte-order mark, or bytes that are no
// CP932 text), and every character has a form there.
NormalizedText normalizeMmlText(std::string_view text);

}  // namespace tone

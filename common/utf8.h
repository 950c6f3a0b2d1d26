#pragma once
// Reading and writing UTF-8, for telling a UTF-8 text from one in the
// Japanese code page and for naming its characters.

#include <cstddef>
#include <string>
#include <string_view>

namespace tone {

// The code point of the well-formed UTF-8 sequence at the start of `bytes`
// and its size in bytes (1 to 4); size 0 if the bytes start no sequence
// (a stray continuation byte, an overlong form, a surrogate, a cut end).
struct Utf8Character {
    char32_t code = 0;
    std::size_t size = 0;
};
Utf8Character decodeUtf8(std::string_view bytes);

// Whether the whole text is well-formed UTF-8.
bool isUtf8(std::string_view bytes);

std::string encodeUtf8(char32_t code);

}  // namespace tone

#pragma once
// Turning the programs' CP932 texts into UTF-8 for the desktop and the
// terminal, and UTF-8 sources into CP932, from tables made from glibc's
// iconv "CP932" (common/cp932_table.h), the same on every system. Not
// "SHIFT_JIS": that turns 0x5C into a yen sign and 0x8160 into a different
// wave dash. A byte that forms no character is skipped.

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

namespace tone {

std::string cp932ToUtf8(std::string_view cp932);

// Whether the whole text is CP932: every byte, or pair of bytes, a character
// that the code page has.
bool isCp932(std::string_view bytes);

// UTF-8 text in CP932, or the byte offset of the first character that has
// no form there (or that is not well-formed UTF-8).
std::expected<std::string, std::size_t> utf8ToCp932(std::string_view utf8);

}  // namespace tone

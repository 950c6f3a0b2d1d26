#pragma once
// Reading UTF-16 text (what some editors save as "Unicode"), so that such a
// file can be turned into the programs' form rather than read as bytes.

#include <optional>
#include <string>
#include <string_view>

namespace tone {

enum class ByteOrder { LittleEndian, BigEndian };

// The text in UTF-8, or none if it is not well-formed UTF-16 in that byte
// order (an odd number of bytes, a surrogate without its pair).
std::optional<std::string> utf16ToUtf8(std::string_view bytes, ByteOrder order);

}  // namespace tone

#pragma once
// Turning the programs' CP932 texts into UTF-8 for the desktop and the
// terminal. iconv's "CP932" is used, not "SHIFT_JIS": the latter turns 0x5C
// into a yen sign and 0x8160 into a different wave dash. A byte that forms no
// character is skipped.

#include <string>
#include <string_view>

namespace tone {

std::string cp932ToUtf8(std::string_view cp932);

}  // namespace tone

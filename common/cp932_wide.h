#pragma once
// Windows only: the programs keep every text and path as CP932 bytes, and
// Windows takes and gives UTF-16. Code page 932 is named explicitly, so the
// conversion is the same whatever the system's own code page is.

#include <string>
#include <string_view>

namespace tone {

// A byte that forms no character is skipped, as cp932ToUtf8 does.
std::wstring cp932ToWide(std::string_view cp932);

// A character that has no form in code page 932 becomes '?' (never a
// look-alike), and `lossy` (when given) is set: such a path names no file
// that the programs can open.
std::string wideToCp932(std::wstring_view wide, bool* lossy = nullptr);

}  // namespace tone

#pragma once
// Windows' own text of one of its error codes, as FormatMessageW gives it,
// for the English reason of tonekit's lines and for the run-time box's
// reason in the user's language.

#include <windows.h>

#include <string>

namespace tone {

// The message for `code` in `language` (0: Windows' own order of
// languages), without the line end it comes with; empty where Windows has
// none in that language.
std::wstring windowsMessage(DWORD code, DWORD language);

}  // namespace tone

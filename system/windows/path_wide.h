#pragma once
// Windows only: the bytes a program keeps a file's name in, and the UTF-16
// name Windows opens, creates, renames, removes and examines files by. The
// desktop programs keep names in code page 932 (the open-file dialog gives
// them so and their labels show them so); tonekit keeps them in UTF-8, as
// it prints them, so that any name the command line can carry names its
// file. The code page is CP932 until a program's start-up chooses once.

#include <string>
#include <string_view>

namespace tone {

enum class PathEncoding { cp932, utf8 };

// Called once, at start-up, before any name is read or made.
void usePathEncoding(PathEncoding encoding);

std::wstring pathToWide(std::string_view path);

// A character the encoding has no form for is replaced and sets `lossy`
// (when given): such a name opens no file.
std::string wideToPath(std::wstring_view wide, bool* lossy = nullptr);

}  // namespace tone

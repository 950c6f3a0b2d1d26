#pragma once
// tonekit's console on Windows: its arguments as the CP932 paths the
// converters take, and UTF-8 lines shown in the console's own characters.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace tone::win32 {

// The arguments after the program's name, from the wide command line. A
// character without a form in code page 932 becomes '?' (no file has such a
// name, so its conversion fails to open the source).
std::vector<std::string> commandLineArguments();

// UTF-8 text to standard output or error: as characters when the stream is
// a console, as UTF-8 bytes when it goes to a file or a pipe.
void writeText(std::FILE* stream, std::string_view utf8);

}  // namespace tone::win32

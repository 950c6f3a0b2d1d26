#pragma once
// The command line on Windows: the arguments as the file names the program
// keeps (in its path encoding), and tonekit's UTF-8 lines shown as
// characters.

#include <string>
#include <vector>

namespace tone::win32 {

// The arguments after the program's name, from the wide command line, in the
// program's path encoding. A character without a form in it is replaced (no
// file has such a name, so its conversion fails to open the source).
std::vector<std::string> commandLineArguments();

// While it lives, the console shows the program's output as UTF-8; the
// console's own code page comes back when it goes (the console outlives the
// program). Output to a file or a pipe is UTF-8 bytes either way.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned previous_ = 0;
};

}  // namespace tone::win32

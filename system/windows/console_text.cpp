/*
 * Turns the wide command line into the program's path encoding, and switches the console's output
 * code page for an object's lifetime.
 */
#include "system/windows/console_text.h"

#include <windows.h>
#include <shellapi.h>

#include "system/windows/path_wide.h"

namespace tone::win32 {

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> names;
    // Index 0 is the program's name; a failed split gives a null array and so an empty list.
    for (int i = 1; arguments && i < count; ++i) names.push_back(wideToPath(arguments[i]));
    if (arguments) ::LocalFree(arguments);
    return names;
}

Utf8Console::Utf8Console() : previous_(::GetConsoleOutputCP()) {
    // 0 means the query failed, as without a console, so nothing is set here or put back later.
    if (previous_ != 0) ::SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console() {
    if (previous_ != 0) ::SetConsoleOutputCP(previous_);
}

}  // namespace tone::win32

/*
 * Converts between the UTF-16 of Windows and the program's byte strings: arguments arrive as
 * CP932, output is given as UTF-8.
 */
#include "platform/win32/console_text.h"

#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include "common/cp932_wide.h"

namespace tone::win32 {

std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> cp932;
    // Starts at 1 to skip the program's name; if the split failed, the list stays empty.
    for (int i = 1; arguments && i < count; ++i) cp932.push_back(wideToCp932(arguments[i]));
    if (arguments) ::LocalFree(arguments);
    return cp932;
}

void writeText(std::FILE* stream, std::string_view utf8) {
    // The console write below bypasses stdio's buffer, so text still held there must go out first
    // to keep its order.
    std::fflush(stream);
    HANDLE handle = reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode succeeds only on a console; a file or pipe gets the UTF-8 bytes through stdio
    // instead.
    if (handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) && !utf8.empty()) {
        const int size = static_cast<int>(utf8.size());
        const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
        DWORD written = 0;
        ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    std::fwrite(utf8.data(), 1, utf8.size(), stream);
    std::fflush(stream);
}

}  // namespace tone::win32

#include "system/system_message.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/cp932_wide.h"

namespace tone {

namespace {

// The Windows code of a failure: its own, or for an errno that the programs
// set themselves (a descriptor the C runtime refused, say) the code that
// means the same.
DWORD windowsCodeOf(const Error& error) {
    if (error.systemCode != 0) return error.systemCode;
    switch (error.number) {
        case ENOENT: return ERROR_FILE_NOT_FOUND;
        case EACCES: return ERROR_ACCESS_DENIED;
        case EROFS: return ERROR_WRITE_PROTECT;
        case ENOSPC: return ERROR_DISK_FULL;
        case EEXIST: return ERROR_FILE_EXISTS;
        case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
        case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
        case EMFILE: return ERROR_TOO_MANY_OPEN_FILES;
        case EBADF: return ERROR_INVALID_HANDLE;
        default: return 0;
    }
}

// The system's message for `code` in `language` (0: Windows' own order of
// languages), without the line end it comes with; empty where there is none.
std::wstring formatMessage(DWORD code, DWORD language) {
    wchar_t* text = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message;
    if (length > 0 && text != nullptr) message.assign(text, length);
    if (text != nullptr) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    return message;
}

}  // namespace

std::string systemMessage(const Error& error) {
    if (error.kind != Error::Kind::System || (error.number == 0 && error.systemCode == 0)) return {};
    if (const DWORD code = windowsCodeOf(error); code != 0) {
        std::wstring message = formatMessage(code, ::GetUserDefaultUILanguage());
        if (message.empty()) message = formatMessage(code, 0);
        bool lossy = false;
        std::string cp932 = wideToCp932(message, &lossy);
        if (!cp932.empty() && !lossy) return cp932;
    }
    return std::strerror(error.number);
}

}  // namespace tone

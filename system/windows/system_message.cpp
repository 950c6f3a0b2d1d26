#include "system/system_message.h"

#include <windows.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/cp932_wide.h"
#include "windows_message.h"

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

}  // namespace

std::string systemMessage(const Error& error) {
    if (error.kind != Error::Kind::System || (error.number == 0 && error.systemCode == 0)) return {};
    if (const DWORD code = windowsCodeOf(error); code != 0) {
        std::wstring message = windowsMessage(code, ::GetUserDefaultUILanguage());
        if (message.empty()) message = windowsMessage(code, 0);
        bool lossy = false;
        std::string cp932 = wideToCp932(message, &lossy);
        if (!cp932.empty() && !lossy) return cp932;
    }
    return std::strerror(error.number);
}

}  // namespace tone

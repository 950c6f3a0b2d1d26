#pragma once
// Windows only: a system error code as the errno value that the one error
// type carries, so that reports and diagnostics read as on Linux, with the
// code itself beside it for the system's own message.

#include <windows.h>

#include <cerrno>

#include "common/error.h"

namespace tone {

inline int errnoOfWindowsError(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_WRITE_PROTECT: return EROFS;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: return ENOSPC;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS: return EEXIST;
        case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: return ENOMEM;
        default: return EIO;
    }
}

// The last failure of the calling thread as the seam's calls return it:
// its errno and, above it, Windows' own code, from which the run-time box
// takes the system's message (common/error.h).
inline int lastErrno() {
    const DWORD error = ::GetLastError();
    return systemFailure(errnoOfWindowsError(error), error);
}

}  // namespace tone

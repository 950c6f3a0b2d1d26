// File identity on Windows: the volume's serial number and the file's index,
// read through a handle that asks for no access (so that a file another
// program holds open is identified as well), and a folder's through the
// backup semantics that let a folder be opened at all.
#include "system/file_identity.h"

#include <windows.h>

#include <filesystem>

#include "system/windows/file_handles.h"
#include "system/windows/path_wide.h"

namespace tone {

namespace {

// What `read` finds through a handle that asks for no access; nothing when the
// name cannot be opened.
template <typename Read>
auto throughQueryHandle(const std::string& path, Read read) -> decltype(read(HANDLE{})) {
    HANDLE handle = ::CreateFileW(pathToWide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    auto found = read(handle);
    ::CloseHandle(handle);
    return found;
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::string& path) {
    return throughQueryHandle(path, [](HANDLE handle) { return identityOfHandle(handle); });
}

std::optional<FileState> stateOf(const std::string& path) {
    return throughQueryHandle(path, [](HANDLE handle) { return stateOfHandle(handle); });
}

bool nameExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(std::filesystem::path(pathToWide(path)), error));
}

std::string linkedFile(const std::string& path) {
    const std::filesystem::path name(pathToWide(path));
    std::error_code ignored;
    if (!std::filesystem::is_symlink(name, ignored)) return path;
    const std::filesystem::path target = std::filesystem::canonical(name, ignored);
    return target.empty() ? path : wideToPath(target.wstring());
}

}  // namespace tone

/*
 * Answers questions about file names from their status. identityOf() and stateOf() follow symbolic
 * links with stat, while nameExists() uses lstat and so counts a dangling link. A failed lookup
 * gives no value, false or the unchanged path.
 */
#include "system/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

#include "file_state.h"

namespace tone {

std::optional<FileIdentity> identityOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

std::optional<FileState> stateOf(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    return fileStateOf(status);
}

bool nameExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string linkedFile(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_symlink(path, ignored)) return path;
    // Resolves the whole chain of links to an absolute path; on an error, such as a dangling link,
    // the result is empty.
    std::string target = std::filesystem::canonical(path, ignored).string();
    return target.empty() ? path : target;
}

}  // namespace tone

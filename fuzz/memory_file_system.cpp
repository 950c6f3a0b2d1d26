/*
 * Files are byte vectors keyed by name, and a second map leads from an open descriptor to its
 * file's name. A rename moves the bytes but leaves that second map alone, so a file has to be
 * closed first: a later write would start a new entry under the old name.
 */
#include "fuzz/memory_file_system.h"

#include <cerrno>

namespace tone::fuzz {

int MemoryFileSystem::createTemporary(const std::string& target, std::string& temporaryName) {
    // The counter never goes back, so two temporaries for one target get different names, as in
    // "a.temporary1000" and "a.temporary1001".
    const int descriptor = 1000 + created_++;
    temporaryName = target + ".temporary" + std::to_string(descriptor);
    files_[temporaryName].clear();
    open_[descriptor] = temporaryName;
    return descriptor;
}

int MemoryFileSystem::writeAll(int descriptor, std::span<const std::uint8_t> bytes) {
    const auto file = open_.find(descriptor);
    if (file == open_.end()) return EBADF;
    auto& contents = files_[file->second];
    contents.insert(contents.end(), bytes.begin(), bytes.end());
    return 0;
}

int MemoryFileSystem::close(int descriptor) { return open_.erase(descriptor) == 1 ? 0 : EBADF; }

int MemoryFileSystem::rename(const std::string& from, const std::string& to) {
    const auto file = files_.find(from);
    if (file == files_.end()) return ENOENT;
    // Taken out before the erase ends the iterator's life.
    auto contents = std::move(file->second);
    files_.erase(file);
    files_[to] = std::move(contents);
    return 0;
}

int MemoryFileSystem::renameNoReplace(const std::string& from, const std::string& to) {
    if (files_.contains(to)) return EEXIST;
    return rename(from, to);
}

void MemoryFileSystem::remove(const std::string& path) { files_.erase(path); }

}  // namespace tone::fuzz

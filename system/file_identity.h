#pragma once
// Which file a name leads to. Two names are the same file when they lead to
// one identity: another spelling of the path, a hard link, a name on a
// case-folding file system. The identity is the device and inode number on
// POSIX systems, and the volume's serial number and the file's index on
// Windows (whose C runtime gives every file the inode number 0).

#include <cstdint>
#include <optional>
#include <string>

namespace tone {

struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What tells a file that has changed from one that has not: which file it
// is, its size, and the time it was last written (in the system's own unit).
struct FileState {
    FileIdentity identity;
    std::int64_t size = 0;
    std::int64_t written = 0;
    friend bool operator==(const FileState&, const FileState&) = default;
};

// The state of the file `path` leads to (through symbolic links), or none if
// there is no such file.
std::optional<FileState> stateOf(const std::string& path);

// The identity of the file `path` leads to (through symbolic links), or none
// if there is no such file.
std::optional<FileIdentity> identityOf(const std::string& path);

// Whether the two names are one file: the same bytes, or two names of one
// existing file.
bool sameFile(const std::string& a, const std::string& b);

// Whether anything has the name `path`, a dangling symbolic link included.
bool nameExists(const std::string& path);

// The name of the file that `path` leads to through symbolic links, or
// `path` itself when it is no link (or leads nowhere).
std::string linkedFile(const std::string& path);

}  // namespace tone

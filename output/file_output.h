#pragma once
// Writing an output file so that it is either complete or not there at all.
// The bytes go to a temporary file in the target's folder, which is renamed
// over the target only when it is complete. On any failure the temporary file
// is removed and an earlier file of the target's name keeps its contents: a
// full disk never leaves a truncated SND, MIDI or MML file behind.
//
// Where the file system allows it, the temporary file has no name until it
// is complete (O_TMPFILE), so even a killed process leaves nothing; it is
// then linked in under a short hidden name and renamed over the target.
// Elsewhere it is a hidden file of that short name from the start. The name
// does not grow with the target's, so every name the folder allows can be
// written.
//
// An earlier file of the target's name is replaced only if the user may
// write to it: a read-only output stays as it is, and the run fails as for
// any output that cannot be created. The new file gets the earlier file's
// permission bits and, where the process may, its owner and group. As with
// any replacement by rename, another hard link to the earlier file keeps the
// earlier contents.
//
// Closing an output appends the byte 0x1A, as every file these programs write
// ends with it.

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "common/error.h"

namespace tone {

// The seam through which outputs reach the disk; tests make each step fail.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Creates a new, empty temporary file in the folder of `target` and returns
    // its descriptor, or -errno; `temporaryName` is its name, or empty while
    // the file has none.
    virtual int createTemporary(const std::string& target, std::string& temporaryName) = 0;
    // Gives a complete temporary file without a name a name beside `target`
    // (nothing to do for one that has a name). Returns 0 or errno. The
    // system's way serves every file system made by createTemporary above.
    virtual int nameTemporary(int descriptor, const std::string& target, std::string& temporaryName);
    // Returns 0 or errno; writes everything or fails.
    virtual int writeAll(int descriptor, std::span<const std::uint8_t> bytes) = 0;
    virtual int close(int descriptor) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
};

// The real file system (POSIX, or Windows' own calls).
FileSystem& systemFileSystem();
// The same, with a named temporary file from the start, as on a file system
// that has no files without names.
FileSystem& namedTemporaryFileSystem();

// One output file being written.
class OutputFile {
public:
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    // Abandons the file if it was neither committed nor abandoned.
    ~OutputFile();

    static std::expected<OutputFile, Error> create(std::string target,
                                                   FileSystem& fileSystem = systemFileSystem());

    std::expected<void, Error> append(std::span<const std::uint8_t> bytes);
    // Appends 0x1A, closes the file and renames it over the target.
    std::expected<void, Error> commit();
    // Removes the temporary file; the target is left as it was.
    void abandon();

private:
    OutputFile(std::string target, std::string temporary, int descriptor, FileSystem& fileSystem);
    Error failure(RunStep step, int errnoValue);

    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    FileSystem* fileSystem_ = nullptr;
};

// The whole file at once: create, append the bytes, commit.
std::expected<void, Error> writeWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                                          FileSystem& fileSystem = systemFileSystem());

}  // namespace tone

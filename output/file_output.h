#pragma once
// Writing an output file so that it is either complete or not there at all.
// The bytes go to a temporary file in the target's folder, which is renamed
// over the target only when it is complete. On any failure the temporary file
// is removed and an earlier file of the target's name keeps its contents: a
// full disk never leaves a truncated SND, MIDI or MML file behind.
//
// The system's part (system/file_system.h) makes the temporary file (without
// a name until complete where the file system allows it), refuses a
// read-only target as an output that cannot be created, and keeps a replaced
// file's permissions and owner. As with any replacement by rename, another
// hard link to the earlier file keeps the earlier contents.
//
// Closing an output appends the byte 0x1A, as every file these programs write
// ends with it.

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "common/error.h"
#include "system/file_system.h"

namespace tone {

// Whether an output may take the place of an earlier file of its name.
enum class Replace {
    Allowed,
    // Only a name that nothing has is taken, in the same step as the commit:
    // a file the author saves under the name meanwhile stays (EEXIST).
    Never,
};

// One output file being written.
class OutputFile {
public:
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    // Abandons the file if it was neither committed nor abandoned.
    ~OutputFile();

    static std::expected<OutputFile, Error> create(std::string target, FileSystem& fileSystem = systemFileSystem(),
                                                   Replace replace = Replace::Allowed);

    std::expected<void, Error> append(std::span<const std::uint8_t> bytes);
    // Appends 0x1A, closes the file and renames it over the target.
    std::expected<void, Error> commit();
    // The same without the 0x1A: the bytes appended are the whole file.
    std::expected<void, Error> commitAsWritten();
    // A commit in two steps, for a batch that writes its next file between
    // them: finish appends 0x1A to the complete file (whose data then goes on
    // its way to the device, so that the rename waits for none of it), place
    // names it and renames it over the target. Until placed, the file has
    // no name where the file system allows it, the target is as it was, and
    // abandon drops the file.
    std::expected<void, Error> finish();
    std::expected<void, Error> place();
    // Removes the temporary file; the target is left as it was.
    void abandon();

private:
    OutputFile(std::string target, std::string temporary, int descriptor, FileSystem& fileSystem, Replace replace);
    // Abandons the file and returns the error of `step`.
    Error abandonWith(RunStep step, int errnoValue);

    std::string target_;
    std::string temporary_;
    int descriptor_ = -1;
    FileSystem* fileSystem_ = nullptr;
    Replace replace_ = Replace::Allowed;
};

// The whole file at once: create, append the bytes, commit.
std::expected<void, Error> writeWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                                          FileSystem& fileSystem = systemFileSystem());
// The same up to its place: create, append the bytes, finish.
std::expected<OutputFile, Error> finishWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                                                 FileSystem& fileSystem = systemFileSystem());

}  // namespace tone

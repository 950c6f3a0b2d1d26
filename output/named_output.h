#pragma once
// An output that another library writes by its name, such as the WAV file
// that the synthesizer renders. It follows the rules of every output (see
// output/file_output.h): the library writes to a hidden temporary name
// beside the target, which replaces the target only once it is complete; a
// read-only target is refused before anything is written, a replaced file
// keeps its mode and owner, and a failure or an interruption leaves the
// earlier file as it was and no temporary file. Nothing is appended on
// commit: the library's bytes are the whole file.

#include <expected>
#include <string>

#include "common/error.h"
#include "output/file_output.h"

namespace tone {

class NamedOutput {
public:
    NamedOutput(const NamedOutput&) = delete;
    NamedOutput& operator=(const NamedOutput&) = delete;
    NamedOutput(NamedOutput&& other) noexcept;
    NamedOutput& operator=(NamedOutput&& other) noexcept;
    // Abandons the file if it was neither committed nor abandoned.
    ~NamedOutput();

    static std::expected<NamedOutput, Error> create(std::string target,
                                                    FileSystem& fileSystem = namedTemporaryFileSystem());

    // The name the library is to write to.
    const std::string& temporaryPath() const { return temporary_; }
    const std::string& target() const { return target_; }

    // Renames the complete file over the target.
    std::expected<void, Error> commit();
    // Removes the temporary file; the target is left as it was.
    void abandon();

private:
    NamedOutput(std::string target, std::string temporary, FileSystem& fileSystem);

    std::string target_;
    std::string temporary_;
    FileSystem* fileSystem_ = nullptr;
};

}  // namespace tone

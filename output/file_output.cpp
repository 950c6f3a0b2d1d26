/*
 * Builds an output under a temporary name and moves it to its target as the last step. The
 * descriptor and the temporary name carry the state: -1 means nothing is open, an empty name means
 * nothing to remove. A file system call that fails on the open file goes through abandonWith, so
 * the caller gets the error with the clean-up done. commit runs append and then place, while
 * finish stops short of place and leaves the file open for it.
 */
#include "output/file_output.h"

#include <cerrno>
#include <utility>

#include "common/file_end.h"

namespace tone {

OutputFile::OutputFile(std::string target, std::string temporary, int descriptor, FileSystem& fileSystem,
                       Replace replace)
    : target_(std::move(target)), temporary_(std::move(temporary)), descriptor_(descriptor), fileSystem_(&fileSystem),
      replace_(replace) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)),
      descriptor_(std::exchange(other.descriptor_, -1)), fileSystem_(other.fileSystem_), replace_(other.replace_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        // The file held so far goes first, since overwriting its descriptor and name would leave
        // both behind. Assigning to itself must skip this, or it would drop the file being kept.
        abandon();
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        fileSystem_ = other.fileSystem_;
        replace_ = other.replace_;
    }
    return *this;
}

OutputFile::~OutputFile() { abandon(); }

std::expected<OutputFile, Error> OutputFile::create(std::string target, FileSystem& fileSystem, Replace replace) {
    std::string temporary;
    const int descriptor = fileSystem.createTemporary(target, temporary);
    // A negative result carries the errno value, so -13 is reported as error 13.
    if (descriptor < 0) return std::unexpected(Error::system(RunStep::CreateOutput, -descriptor, target));
    return OutputFile(std::move(target), std::move(temporary), descriptor, fileSystem, replace);
}

Error OutputFile::abandonWith(RunStep step, int errnoValue) {
    // abandon leaves target_ alone, so the error can still name it.
    abandon();
    return Error::system(step, errnoValue, target_);
}

std::expected<void, Error> OutputFile::append(std::span<const std::uint8_t> bytes) {
    // After a place or an abandon the descriptor is -1, so a late append ends here.
    if (descriptor_ < 0) return std::unexpected(Error::system(RunStep::WriteOutput, EBADF, target_));
    if (const int error = fileSystem_->writeAll(descriptor_, bytes); error != 0)
        return std::unexpected(abandonWith(RunStep::WriteOutput, error));
    return {};
}

std::expected<void, Error> OutputFile::commit() {
    if (auto appended = append(std::span(&kFileEnd, 1)); !appended) return appended;
    return commitAsWritten();
}

std::expected<void, Error> OutputFile::commitAsWritten() { return place(); }

std::expected<void, Error> OutputFile::finish() {
    if (auto appended = append(std::span(&kFileEnd, 1)); !appended) return appended;
    fileSystem_->writeAhead(descriptor_);
    return {};
}

std::expected<void, Error> OutputFile::place() {
    if (descriptor_ < 0) return std::unexpected(Error::system(RunStep::WriteOutput, EBADF, target_));
    if (const int error = fileSystem_->nameTemporary(descriptor_, target_, temporary_); error != 0)
        return std::unexpected(abandonWith(RunStep::WriteOutput, error));
    // The descriptor becomes -1 before the result is known, so a failed close is not repeated by
    // abandon. Closing comes before the rename because a write error may show only here, while the
    // target is still untouched.
    const int closeError = fileSystem_->close(std::exchange(descriptor_, -1));
    if (closeError != 0) return std::unexpected(abandonWith(RunStep::WriteOutput, closeError));
    const int error = replace_ == Replace::Never ? fileSystem_->renameNoReplace(temporary_, target_)
                                                 : fileSystem_->rename(temporary_, target_);
    if (error != 0) return std::unexpected(abandonWith(RunStep::RenameOutput, error));
    // With the name cleared, the destructor finds nothing to remove.
    temporary_.clear();
    return {};
}

void OutputFile::abandon() {
    // Both fields are reset as they are used, so a second call does nothing.
    if (descriptor_ >= 0) fileSystem_->close(std::exchange(descriptor_, -1));
    if (!temporary_.empty()) fileSystem_->remove(std::exchange(temporary_, std::string()));
}

std::expected<void, Error> writeWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                                          FileSystem& fileSystem) {
    auto file = OutputFile::create(target, fileSystem);
    if (!file) return std::unexpected(file.error());
    if (auto appended = file->append(bytes); !appended) return appended;
    return file->commit();
}

std::expected<OutputFile, Error> finishWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                                                 FileSystem& fileSystem) {
    auto file = OutputFile::create(target, fileSystem);
    if (!file) return file;
    if (auto appended = file->append(bytes); !appended) return std::unexpected(appended.error());
    if (auto finished = file->finish(); !finished) return std::unexpected(finished.error());
    // The open descriptor moves out with the file, ready for place.
    return file;
}

}  // namespace tone

/*
 * Reserves a named temporary file, closes it at once so that another writer can open it by name,
 * and later renames it over the target. No descriptor is kept: a non-empty temporary name alone
 * marks an output that is still pending.
 */
#include "output/named_output.h"

#include <cerrno>
#include <utility>


namespace tone {

NamedOutput::NamedOutput(std::string target, std::string temporary, FileSystem& fileSystem)
    : target_(std::move(target)), temporary_(std::move(temporary)), fileSystem_(&fileSystem) {}

// Exchanging leaves the source's name empty, so its destructor removes nothing.
NamedOutput::NamedOutput(NamedOutput&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, std::string())),
      fileSystem_(other.fileSystem_) {}

NamedOutput& NamedOutput::operator=(NamedOutput&& other) noexcept {
    if (this != &other) {
        abandon();
        target_ = std::move(other.target_);
        temporary_ = std::exchange(other.temporary_, std::string());
        fileSystem_ = other.fileSystem_;
    }
    return *this;
}

NamedOutput::~NamedOutput() { abandon(); }

std::expected<NamedOutput, Error> NamedOutput::create(std::string target, FileSystem& fileSystem) {
    std::string temporary;
    const int descriptor = fileSystem.createTemporary(target, temporary);
    if (descriptor < 0) return std::unexpected(Error::system(RunStep::CreateOutput, -descriptor, target));
    // The library opens the file by its name.
    int error = fileSystem.nameTemporary(descriptor, target, temporary);
    // Closes whether or not naming worked, and keeps the first error: 28 from naming and 5 from
    // closing report 28.
    if (const int closeError = fileSystem.close(descriptor); error == 0) error = closeError;
    if (error != 0) {
        // No object owns the file yet, so no destructor would remove it.
        if (!temporary.empty()) fileSystem.remove(temporary);
        return std::unexpected(Error::system(RunStep::CreateOutput, error, target));
    }
    return NamedOutput(std::move(target), std::move(temporary), fileSystem);
}

std::expected<void, Error> NamedOutput::commit() {
    // Empty after a commit, an abandon or a move.
    if (temporary_.empty()) return std::unexpected(Error::system(RunStep::RenameOutput, EBADF, target_));
    if (const int error = fileSystem_->rename(temporary_, target_); error != 0) {
        abandon();
        return std::unexpected(Error::system(RunStep::RenameOutput, error, target_));
    }
    // Marks the output as finished, so that the destructor leaves it alone.
    temporary_.clear();
    return {};
}

void NamedOutput::abandon() {
    if (!temporary_.empty()) fileSystem_->remove(std::exchange(temporary_, std::string()));
}

}  // namespace tone

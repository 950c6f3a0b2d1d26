/*
 * Writes an output under a temporary name and gives it the target's name only after its bytes are
 * written and the close has succeeded. OutputFile owns the descriptor and the temporary name: -1
 * means closed, an empty name means nothing is left to remove. The order is create, append as
 * often as needed, then commit. Until the rename succeeds, abandon can take everything back, and
 * the destructor and each failed step call it.
 */
#include "shell/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "common/file_end.h"
#include "common/texts.h"

namespace tone {

namespace {

class PosixFileSystem final : public FileSystem {
public:
    int createTemporary(const std::string& target, std::string& temporaryName) override {
        // The temporary name is the target's with a dot in front of its file
        // name and a unique suffix, so that it lies in the same folder (a
        // rename never crosses file systems) and hides from a folder listing.
        const auto slash = target.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
        // A target "out/a.snd" gives the pattern "out/.a.snd.XXXXXX".
        std::string pattern = folder + "." + name + ".XXXXXX";
        // mkstemp writes its suffix over the six X in place, so pattern holds the real name
        // afterwards.
        const int descriptor = ::mkstemp(pattern.data());
        // Descriptor and error share one int: a failure with errno 13 returns -13, and
        // OutputFile::create turns the sign back.
        if (descriptor < 0) return -errno;
        // mkstemp makes the file private; an output gets the usual permissions.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(descriptor, 0666 & ~mask);
        temporaryName = std::move(pattern);
        return descriptor;
    }

    int writeAll(int descriptor, std::span<const std::uint8_t> bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
            if (written < 0) {
                // A signal that arrives before anything is written is no failure; the same bytes
                // are tried again.
                if (errno == EINTR) continue;
                return errno;
            }
            // write may take fewer bytes than asked: after 4096 of 10000, the loop goes on with
            // the remaining 5904.
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
        return 0;
    }

    int close(int descriptor) override { return ::close(descriptor) == 0 ? 0 : errno; }

    int rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    void remove(const std::string& path) override { ::unlink(path.c_str()); }
};

}  // namespace

FileSystem& systemFileSystem() {
    static PosixFileSystem fileSystem;
    return fileSystem;
}

OutputFile::OutputFile(std::string target, std::string temporary, int descriptor, FileSystem& fileSystem)
    : target_(std::move(target)), temporary_(std::move(temporary)), descriptor_(descriptor),
      fileSystem_(&fileSystem) {}

// The source of the move is left with descriptor -1, so its destructor cannot close the file that
// now belongs here.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)),
      descriptor_(std::exchange(other.descriptor_, -1)), fileSystem_(other.fileSystem_) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        // The output held so far is dropped first; otherwise its descriptor and temporary file
        // would be left behind.
        abandon();
        target_ = std::move(other.target_);
        temporary_ = std::move(other.temporary_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        fileSystem_ = other.fileSystem_;
    }
    return *this;
}

OutputFile::~OutputFile() { abandon(); }

std::expected<OutputFile, Error> OutputFile::create(std::string target, FileSystem& fileSystem) {
    std::string temporary;
    const int descriptor = fileSystem.createTemporary(target, temporary);
    if (descriptor < 0) return std::unexpected(Error::system(texts::kStepCreateOutput, -descriptor, target));
    return OutputFile(std::move(target), std::move(temporary), descriptor, fileSystem);
}

// abandon keeps target_, so the error can still name the output. The errno value comes in as a
// parameter because the clean-up calls may change errno.
Error OutputFile::failure(std::string_view step, int errnoValue) {
    abandon();
    return Error::system(step, errnoValue, target_);
}

std::expected<void, Error> OutputFile::append(std::span<const std::uint8_t> bytes) {
    // After a commit, an abandon or a move there is no descriptor, and the call fails with EBADF.
    if (descriptor_ < 0) return std::unexpected(Error::system(texts::kStepWriteOutput, EBADF, target_));
    if (const int error = fileSystem_->writeAll(descriptor_, bytes); error != 0)
        return std::unexpected(failure(texts::kStepWriteOutput, error));
    return {};
}

std::expected<void, Error> OutputFile::commit() {
    if (auto appended = append(std::span(&kFileEnd, 1)); !appended) return appended;
    // The descriptor is given up before the result is known, so that failure does not close it
    // twice; the number might already belong to another file.
    const int closeError = fileSystem_->close(std::exchange(descriptor_, -1));
    if (closeError != 0) return std::unexpected(failure(texts::kStepWriteOutput, closeError));
    // rename replaces an existing target in one step; if it fails, the old target stays and the
    // temporary file is removed.
    if (const int error = fileSystem_->rename(temporary_, target_); error != 0)
        return std::unexpected(failure(texts::kStepRenameOutput, error));
    // The temporary name no longer exists; clearing it keeps the destructor from trying to remove
    // it.
    temporary_.clear();
    return {};
}

void OutputFile::abandon() {
    if (descriptor_ >= 0) fileSystem_->close(std::exchange(descriptor_, -1));
    if (!temporary_.empty()) fileSystem_->remove(std::exchange(temporary_, std::string()));
}

std::expected<void, Error> writeWholeFile(const std::string& target, std::span<const std::uint8_t> bytes,
                                          FileSystem& fileSystem) {
    // An early return needs no clean-up here, since the destructor of file abandons what was not
    // committed.
    auto file = OutputFile::create(target, fileSystem);
    if (!file) return std::unexpected(file.error());
    if (auto appended = file->append(bytes); !appended) return appended;
    return file->commit();
}

}  // namespace tone

// Sources on POSIX systems: opened without blocking (a FIFO without a writer
// would keep the open waiting), refused unless regular, then read as usual.
#include "system/source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "file_state.h"


namespace tone {

std::expected<SourceFile, Error> SourceFile::open(std::string path) {
    // Without blocking: opening a FIFO with no writer would wait for one.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) return std::unexpected(Error::system(RunStep::OpenSource, errno, std::move(path)));
    const auto refuse = [&](RunStep step, int error) {
        ::close(descriptor);
        return std::unexpected(Error::system(step, error, std::move(path)));
    };
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) return refuse(RunStep::OpenSource, errno);
    // A folder, a FIFO, a device or a socket has no size to convert and may
    // never end.
    if (!S_ISREG(status.st_mode)) return refuse(RunStep::SourceNotFile, 0);
    const int flags = ::fcntl(descriptor, F_GETFL);
    if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(RunStep::OpenSource, errno);
    return SourceFile(
        std::move(path), descriptor,
        FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)});
}

std::expected<std::size_t, Error> SourceFile::read(std::span<std::uint8_t> buffer) {
    if (descriptor_ < 0) return std::unexpected(Error::system(RunStep::ReadSource, EBADF, path_));
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) return std::unexpected(Error::system(RunStep::ReadSource, errno, path_));
    }
}

std::optional<FileState> SourceFile::state() const {
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) return std::nullopt;
    return fileStateOf(status);
}

void SourceFile::close() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

std::expected<std::int64_t, Error> sourceFileSize(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::unexpected(Error::system(RunStep::OpenSource, errno, path));
    return std::int64_t{status.st_size};
}

}  // namespace tone

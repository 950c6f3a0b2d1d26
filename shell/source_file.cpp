#include "shell/source_file.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <utility>

#include "common/texts.h"

namespace tone {

SourceFile::SourceFile(std::string path, int descriptor, std::uint64_t device, std::uint64_t inode)
    : path_(std::move(path)), descriptor_(descriptor), device_(device), inode_(inode) {}

SourceFile::SourceFile(SourceFile&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)), device_(other.device_),
      inode_(other.inode_) {}

SourceFile& SourceFile::operator=(SourceFile&& other) noexcept {
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

SourceFile::~SourceFile() { close(); }

// Windows opens, reads and identifies files in source_file_win32.cpp.
#ifndef _WIN32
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
    return SourceFile(std::move(path), descriptor, status.st_dev, status.st_ino);
}

std::expected<std::size_t, Error> SourceFile::read(std::span<std::uint8_t> buffer) {
    if (descriptor_ < 0) return std::unexpected(Error::system(RunStep::ReadSource, EBADF, path_));
    for (;;) {
        const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
        if (count >= 0) return static_cast<std::size_t>(count);
        if (errno != EINTR) return std::unexpected(Error::system(RunStep::ReadSource, errno, path_));
    }
}

void SourceFile::close() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

bool SourceFile::isSameFile(const std::string& outputPath) const {
    if (outputPath == path_) return true;
    struct stat status {};
    if (::stat(outputPath.c_str(), &status) != 0) return false;
    return status.st_dev == device_ && status.st_ino == inode_;
}

std::expected<std::int64_t, Error> sourceFileSize(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return std::unexpected(Error::system(RunStep::OpenSource, errno, path));
    return std::int64_t{status.st_size};
}
#endif

std::expected<OpenedSource, Error> openSource(const ConversionPaths& paths) {
    auto file = SourceFile::open(paths.source);
    if (!file) return std::unexpected(file.error());
    auto size = sourceFileSize(paths.source);
    if (!size) return std::unexpected(size.error());
    if (*size == 0) return std::unexpected(Error::system(RunStep::EmptySource, 0, paths.source));
    for (const std::string* output : {&paths.firstOutput, &paths.midi})
        if (file->isSameFile(*output)) return std::unexpected(Error::system(RunStep::OutputIsSource, 0, *output));
    return OpenedSource{std::move(*file), *size};
}

}  // namespace tone

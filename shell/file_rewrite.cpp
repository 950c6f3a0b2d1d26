#include "shell/file_rewrite.h"

#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>

#ifdef _WIN32
#include "common/path_wide.h"
#endif
#include "output/named_output.h"

namespace tone {

namespace {

// 0 or errno.
int writeAll(const std::string& path, std::span<const std::uint8_t> bytes) {
#ifdef _WIN32
    // Windows names files in UTF-16, and would turn LF into CR LF but for
    // _O_BINARY.
    const int descriptor = ::_wopen(pathToWide(path).c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY);
#else
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
#endif
    if (descriptor < 0) return errno;
    while (!bytes.empty()) {
        const auto written = ::write(descriptor, bytes.data(), static_cast<unsigned>(std::min<std::size_t>(bytes.size(), 1u << 30)));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            ::close(descriptor);
            return error;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return ::close(descriptor) == 0 ? 0 : errno;
}

}  // namespace

std::expected<void, Error> rewriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::error_code ignored;
    const std::string target =
        std::filesystem::is_symlink(path, ignored) ? std::filesystem::canonical(path, ignored).string() : path;
    auto output = NamedOutput::create(target);
    if (!output) return std::unexpected(output.error());
    if (const int error = writeAll(output->temporaryPath(), bytes); error != 0) {
        output->abandon();
        return std::unexpected(Error::system(RunStep::WriteOutput, error, path));
    }
    return output->commit();
}

}  // namespace tone

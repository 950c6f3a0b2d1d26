#include "shell/file_rewrite.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/texts.h"
#include "output/named_output.h"

namespace tone {

namespace {

// 0 or errno.
int writeAll(const std::string& path, std::span<const std::uint8_t> bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0) return errno;
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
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
        return std::unexpected(Error::system(texts::kStepWriteOutput, error, path));
    }
    return output->commit();
}

}  // namespace tone

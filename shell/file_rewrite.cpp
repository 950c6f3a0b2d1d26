#include "shell/file_rewrite.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "common/texts.h"

namespace tone {

std::expected<void, Error> rewriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                       FileSystem& fileSystem) {
    std::error_code ignored;
    const std::string target =
        std::filesystem::is_symlink(path, ignored) ? std::filesystem::canonical(path, ignored).string() : path;
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0) return std::unexpected(Error::system(texts::kStepOpenSource, errno, path));

    std::string temporary;
    const int descriptor = fileSystem.createTemporary(target, temporary);
    if (descriptor < 0) return std::unexpected(Error::system(texts::kStepCreateOutput, -descriptor, path));
    const auto fail = [&](std::string_view step, int error) {
        fileSystem.remove(temporary);
        return std::unexpected(Error::system(step, error, path));
    };
    if (const int error = fileSystem.writeAll(descriptor, bytes); error != 0) {
        fileSystem.close(descriptor);
        return fail(texts::kStepWriteOutput, error);
    }
    if (const int error = fileSystem.close(descriptor); error != 0) return fail(texts::kStepWriteOutput, error);
    if (::chmod(temporary.c_str(), status.st_mode & 07777) != 0) return fail(texts::kStepWriteOutput, errno);
    if (const int error = fileSystem.rename(temporary, target); error != 0) return fail(texts::kStepRenameOutput, error);
    return {};
}

}  // namespace tone

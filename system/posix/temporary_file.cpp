/*
 * Writes the bytes once, in the constructor, and sets path_ only after the whole write succeeds,
 * so an empty path_ means nothing is left to remove.
 */
#include "system/temporary_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "system/interrupt_cleanup.h"

namespace tone {

TemporaryFile::TemporaryFile(const std::vector<std::uint8_t>& bytes, const char* suffix) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::string pattern = (folder / "tonekit-XXXXXX").string() + suffix;
    // The six X's stand before the suffix, so mkstemps needs the suffix's length to find them: 4
    // for ".mid".
    const int descriptor = ::mkstemps(pattern.data(), static_cast<int>(std::char_traits<char>::length(suffix)));
    if (descriptor < 0) return;
    rememberTemporary(pattern);
    const bool written = ::write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(descriptor);
    if (!written) {
        std::remove(pattern.c_str());
        forgetTemporary(pattern);
        return;
    }
    path_ = std::move(pattern);
}

TemporaryFile::~TemporaryFile() {
    if (path_.empty()) return;
    // Removed before it is forgotten, so an interruption in between still finds the name.
    std::remove(path_.c_str());
    forgetTemporary(path_);
}

}  // namespace tone

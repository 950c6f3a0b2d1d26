// On Linux the file lives in memory and has no name in any folder (a memfd,
// reached as /proc/self/fd/N): it goes with the process however it ends, and
// nobody else can open or swap it. Elsewhere, or without /proc, it is a file
// of a unique name in the temporary folder, made with O_EXCL and written
// through its descriptor, which the object and an interruption remove.
#include "system/temporary_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "system/interrupt_cleanup.h"

namespace tone {

namespace {

bool writeAll(int descriptor, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::vector<std::uint8_t>& bytes, const char* suffix) {
    if (const int memory = ::memfd_create("tonekit", MFD_CLOEXEC); memory >= 0) {
        std::string path = "/proc/self/fd/" + std::to_string(memory);
        if (writeAll(memory, bytes) && ::access(path.c_str(), R_OK) == 0) {
            descriptor_ = memory;
            path_ = std::move(path);
            return;
        }
        ::close(memory);
    }
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    std::string pattern = (folder / "tonekit-XXXXXX").string() + suffix;
    const int descriptor =
        ::mkostemps(pattern.data(), static_cast<int>(std::char_traits<char>::length(suffix)), O_CLOEXEC);
    if (descriptor < 0) return;
    rememberTemporary(pattern);
    const bool written = writeAll(descriptor, bytes);
    ::close(descriptor);
    if (!written) {
        std::remove(pattern.c_str());
        forgetTemporary(pattern);
        return;
    }
    named_ = true;
    path_ = std::move(pattern);
}

TemporaryFile::~TemporaryFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!named_) return;
    std::remove(path_.c_str());
    forgetTemporary(path_);
}

}  // namespace tone

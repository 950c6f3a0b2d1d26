/*
 * Backs the path with an anonymous memory file, reached through the descriptor's /proc entry; a
 * failure to create or fill it aborts the process.
 */
#include "system/scratch_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace tone {

ScratchFile::ScratchFile() : descriptor_(::memfd_create("tone-fuzz-source", MFD_CLOEXEC)) {
    if (descriptor_ < 0) {
        std::perror("memfd_create");
        std::abort();
    }
    path_ = "/proc/self/fd/" + std::to_string(descriptor_);
}

ScratchFile::~ScratchFile() { ::close(descriptor_); }

void ScratchFile::put(std::span<const std::uint8_t> bytes) {
    // Truncating first drops the tail of a longer earlier input: 3 bytes put after 10 leave a size
    // of 3.
    if (::ftruncate(descriptor_, 0) != 0 ||
        ::pwrite(descriptor_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
        std::perror("scratch source");
        std::abort();
    }
}

}  // namespace tone

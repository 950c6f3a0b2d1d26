#pragma once
// POSIX only: the state of a file (system/file_identity.h) from its status.

#include <sys/stat.h>

#include "system/file_identity.h"

namespace tone {

inline FileState fileStateOf(const struct stat& status) {
    return FileState{
        FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
        std::int64_t{status.st_size},
        std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec,
    };
}

}  // namespace tone

#include "replaced_file_release.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "background_work.h"

namespace tone {

namespace {

// The file systems that free a dropped file's storage in the call that
// drops it, and hold an open file without a name of its own. A network or
// user-space file system gives a file that is open while its name is
// replaced a hidden name of its own instead (.nfsXXXX, .fuse_hiddenXXXX),
// which costs more than it saves; there the rename frees the file itself.
bool freesInTheRename(int descriptor) {
    struct statfs status {};
    if (::fstatfs(descriptor, &status) != 0) return false;
    switch (static_cast<unsigned long>(status.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC: return true;
        default: return false;
    }
}

void letGo(int descriptor) { ::close(descriptor); }

BackgroundWork& releaser() {
    // Nobody waits for the storage: the holds may pile up a little.
    static BackgroundWork* const work = new BackgroundWork(letGo, 8, std::chrono::microseconds(50));
    return *work;
}

}  // namespace

int holdReplacedFile(const std::string& target) {
    // O_PATH reads nothing and opens no device; it holds the file alone.
    const int descriptor = ::open(target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0 || freesInTheRename(descriptor)) return descriptor;
    ::close(descriptor);
    return -1;
}

void releaseReplacedFile(int descriptor) {
    if (descriptor >= 0) releaser().give(descriptor);
}

}  // namespace tone

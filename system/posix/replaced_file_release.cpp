#include "replaced_file_release.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>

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

// The holds waiting to be let go, and the threads that let them go: the
// first with the first hold, and one more each time holds pile up while no
// thread waits for work, up to a few, so that a file system that waits for
// the device frees several files at once while a run of one or two files
// starts no more than one thread. The queue is never destroyed: a thread
// may still be closing a descriptor while the process ends, and what the
// threads have not closed the system closes then.
class Releaser {
public:
    void release(int descriptor) {
        {
            const std::lock_guard lock(mutex_);
            held_.push_back(descriptor);
            if (threads_ == 0 || (threads_ < kMostThreads && idle_ == 0 && held_.size() > kPileUp)) {
                ++threads_;
                ++idle_;  // counted from its start, so that one start is enough
                std::thread([this] { run(); }).detach();
            }
        }
        ready_.notify_one();
    }

private:
    static constexpr std::size_t kMostThreads = 8;
    static constexpr std::size_t kPileUp = 2;

    [[noreturn]] void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            ready_.wait(lock, [this] { return !held_.empty(); });
            --idle_;
            const int descriptor = held_.front();
            held_.pop_front();
            lock.unlock();
            ::close(descriptor);
            lock.lock();
            ++idle_;
        }
    }

    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<int> held_;
    std::size_t threads_ = 0;
    std::size_t idle_ = 0;
};

Releaser& releaser() {
    static Releaser* const instance = new Releaser;
    return *instance;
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
    if (descriptor >= 0) releaser().release(descriptor);
}

}  // namespace tone

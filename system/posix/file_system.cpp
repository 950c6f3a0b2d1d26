// The real file system on POSIX systems: a temporary file without a name
// (O_TMPFILE) where the file system has them, linked in under a short
// hidden name once complete, else a hidden file made by mkostemp; the
// replace is a rename.
#include "system/file_system.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/random.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <mutex>
#include <utility>
#include <vector>

#include "system/interrupt_cleanup.h"
#include "extended_attributes.h"
#include "replaced_file_release.h"
#include "writeback_start.h"

namespace tone {

namespace {

std::string folderOf(const std::string& target) {
    const auto slash = target.rfind('/');
    return slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
}

// The short hidden name of a temporary file: its length does not depend on
// the target's name, and it lies in the target's folder, so that the rename
// never crosses file systems.
constexpr std::string_view kTemporaryPrefix = ".tone-";
constexpr std::size_t kUniqueLetters = 6;

std::string randomTemporaryName(const std::string& folder) {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[kUniqueLetters] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // Uniqueness is checked by the link itself; any bytes will do.
        static unsigned counter = 0;
        const unsigned seed = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter * 40503u;
        for (std::size_t i = 0; i < sizeof random; ++i) random[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string name = folder + std::string(kTemporaryPrefix);
    for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
    return name;
}

// What the new file takes over from the earlier file of the target's name.
struct Replaced {
    bool exists = false;
    struct stat status {};
};

// Refuses an earlier output that the user may not write to (errno), and
// otherwise tells what it is.
int inspectTarget(const std::string& target, Replaced& replaced) {
    if (::lstat(target.c_str(), &replaced.status) != 0) return 0;  // nothing to replace (or the create says why)
    if (!S_ISREG(replaced.status.st_mode)) return 0;
    replaced.exists = true;
    return ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

mode_t newFileMode(const Replaced& replaced) {
    if (replaced.exists) return replaced.status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Owner first: changing the owner clears the set-user-ID and set-group-ID
// bits, which the mode then puts back. A process that may not give the file
// away keeps it as its own, with the group where it may. Then the extended
// attributes, the ACL among them: 0, or the errno of the one that could not
// be taken over (a replace that would widen access or drop one is refused).
int takeOver(int descriptor, const std::string& target, const Replaced& replaced, mode_t mode) {
    if (replaced.exists) {
        if (::fchown(descriptor, replaced.status.st_uid, replaced.status.st_gid) != 0)
            (void)::fchown(descriptor, static_cast<uid_t>(-1), replaced.status.st_gid);
    }
    ::fchmod(descriptor, mode);
    return replaced.exists ? takeOverExtendedAttributes(target, descriptor) : 0;
}

// The file systems that write a file's data inside a rename over an earlier
// file (posix/writeback_start.h), asked once for each device a target is on.
bool writesInTheRename(int descriptor, dev_t device) {
    thread_local struct {
        bool known = false;
        dev_t device = 0;
        bool writes = false;
    } last;
    if (last.known && last.device == device) return last.writes;
    struct statfs status {};
    if (::fstatfs(descriptor, &status) != 0) return false;
    const auto type = static_cast<unsigned long>(status.f_type);
    last = {true, device, type == EXT4_SUPER_MAGIC || type == BTRFS_SUPER_MAGIC};
    return last.writes;
}

bool lacksUnnamedFiles(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL; }

class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(bool unnamedFirst) : unnamedFirst_(unnamedFirst) {}

    int createTemporary(const std::string& target, std::string& temporaryName) override {
        Replaced replaced;
        if (const int refused = inspectTarget(target, replaced); refused != 0) return -refused;
        const mode_t mode = newFileMode(replaced);
        const std::string folder = folderOf(target);
        if (unnamedFirst_) {
            const int descriptor =
                ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (descriptor >= 0) {
                if (const int refused = takeOver(descriptor, target, replaced, mode); refused != 0) {
                    ::close(descriptor);
                    return -refused;
                }
                temporaryName.clear();
                noteReplacing(descriptor, replaced);
                return descriptor;
            }
            if (!lacksUnnamedFiles(errno)) return -errno;
        }
        std::string pattern = folder + std::string(kTemporaryPrefix) + std::string(kUniqueLetters, 'X');
        const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (descriptor < 0) return -errno;
        rememberTemporary(pattern);
        if (const int refused = takeOver(descriptor, target, replaced, mode); refused != 0) {
            ::close(descriptor);
            remove(pattern);
            return -refused;
        }
        temporaryName = std::move(pattern);
        noteReplacing(descriptor, replaced);
        return descriptor;
    }

    int writeAll(int descriptor, std::span<const std::uint8_t> bytes) override {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
        return 0;
    }

    void writeAhead(int descriptor) override {
        const std::lock_guard lock(replacingMutex_);
        if (const auto file = std::ranges::find(replacing_, descriptor, &Replacing::descriptor);
            file != replacing_.end() && !file->writing) {
            file->writing = true;
            startWriteback(descriptor);
        }
    }

    int close(int descriptor) override {
        if (replacing(descriptor)) awaitWriteback(descriptor);
        return ::close(descriptor) == 0 ? 0 : errno;
    }

    int rename(const std::string& from, const std::string& to) override {
        const int replaced = holdReplacedFile(to);
        const int result = ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
        releaseReplacedFile(replaced);
        if (result == 0) forgetTemporary(from);
        return result;
    }

    int renameNoReplace(const std::string& from, const std::string& to) override {
        int result = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
        if (result == EINVAL || result == ENOSYS) {
            // A file system without the flag: a new hard link fails alike
            // when the name is taken.
            result = ::link(from.c_str(), to.c_str()) == 0 ? 0 : errno;
            if (result == 0) ::unlink(from.c_str());
        }
        if (result == 0) forgetTemporary(from);
        return result;
    }

    void remove(const std::string& path) override {
        ::unlink(path.c_str());
        forgetTemporary(path);
    }

private:
    // The temporary files open to replace an earlier file on a file system
    // that writes them inside the rename, and whether their writing has
    // begun.
    struct Replacing {
        int descriptor;
        bool writing;
    };
    void noteReplacing(int descriptor, const Replaced& replaced) {
        if (!replaced.exists || !writesInTheRename(descriptor, replaced.status.st_dev)) return;
        const std::lock_guard lock(replacingMutex_);
        replacing_.push_back({descriptor, false});
    }
    // Whether the writing of `descriptor` began; it is one of them no more.
    bool replacing(int descriptor) {
        const std::lock_guard lock(replacingMutex_);
        const auto file = std::ranges::find(replacing_, descriptor, &Replacing::descriptor);
        if (file == replacing_.end()) return false;
        const bool writing = file->writing;
        replacing_.erase(file);
        return writing;
    }

    bool unnamedFirst_;
    std::mutex replacingMutex_;
    std::vector<Replacing> replacing_;
};

}  // namespace

int FileSystem::nameTemporary(int descriptor, const std::string& target, std::string& temporaryName) {
    if (!temporaryName.empty()) return 0;
    const std::string folder = folderOf(target);
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = randomTemporaryName(folder);
        rememberTemporary(name);
        int result = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
        // Without /proc, the descriptor itself (which needs more privilege).
        if (result != 0 && errno == ENOENT) result = ::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
        if (result == 0) {
            temporaryName = std::move(name);
            return 0;
        }
        const int error = errno;
        forgetTemporary(name);
        if (error != EEXIST) return error;
    }
    return EEXIST;
}

FileSystem& systemFileSystem() {
    static PosixFileSystem fileSystem(true);
    return fileSystem;
}

FileSystem& namedTemporaryFileSystem() {
    static PosixFileSystem fileSystem(false);
    return fileSystem;
}
}  // namespace tone

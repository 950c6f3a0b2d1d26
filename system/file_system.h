#pragma once
// The operating system's side of writing an output: a temporary file beside
// the target, written only through its descriptor, named once complete, and
// renamed over the target. output/file_output.h builds the rule that an
// output is complete or not there at all on top of it; tests put a file
// system of their own in its place to make each step fail.
//
// Where the file system allows it, the temporary file has no name until it
// is complete (O_TMPFILE); elsewhere, and always on Windows, it is a file of
// a short hidden name (.tone-XXXXXX) from the start, which an interruption
// removes (system/interrupt_cleanup.h). The name does not grow with the
// target's, so every name the folder allows can be written.
//
// An earlier file of the target's name is replaced only if the user may
// write to it (on Windows: it is not marked read-only). The new file takes
// over the earlier file's permission bits, its extended attributes (a POSIX
// ACL among them; the create fails when one cannot be taken over) and, where
// the process may, its owner and group (on Windows its attributes and
// security).

#include <cstdint>
#include <span>
#include <string>

namespace tone {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // Creates a new, empty temporary file in the folder of `target` and returns
    // its descriptor, or -errno; `temporaryName` is its name, or empty while
    // the file has none.
    virtual int createTemporary(const std::string& target, std::string& temporaryName) = 0;
    // Gives a complete temporary file without a name a name beside `target`
    // (nothing to do for one that has a name). Returns 0 or errno. The
    // system's way serves every file system made by createTemporary above.
    virtual int nameTemporary(int descriptor, const std::string& target, std::string& temporaryName);
    // Returns 0 or errno; writes everything or fails.
    virtual int writeAll(int descriptor, std::span<const std::uint8_t> bytes) = 0;
    virtual int close(int descriptor) = 0;
    // The file open as `descriptor` is complete, and its naming and rename
    // come a little later, once the caller has done other work: where a
    // rename over an earlier file would write the file's data to the device
    // itself (ext4 and Btrfs guard so against a crash leaving the name on an
    // empty file), that writing begins now, off the caller's thread. By
    // default nothing is done.
    virtual void writeAhead(int descriptor) { (void)descriptor; }
    // Replaces `to` by `from` in one step (0 or errno).
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // Gives `from` the name `to` only if nothing has that name, in one step:
    // 0, EEXIST when something has it, or errno. A file that appears under
    // the name after a check of its own is never replaced.
    virtual int renameNoReplace(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& path) = 0;
};

// The real file system.
FileSystem& systemFileSystem();
// The same, with a named temporary file from the start, as on a file system
// that has no files without names.
FileSystem& namedTemporaryFileSystem();

}  // namespace tone

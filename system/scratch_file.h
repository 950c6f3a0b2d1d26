#pragma once
// A file that lives in memory and has a path, so that the shell's conversion
// steps, which open their source by path, can be run on each fuzz input
// without touching a disk or leaving files behind: an anonymous memory file
// on Linux, a temporary file of its own (removed with the object) on
// Windows, which has none.

#include <cstdint>
#include <span>
#include <string>

namespace tone {

class ScratchFile {
public:
    ScratchFile();
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the contents with `bytes`.
    void put(std::span<const std::uint8_t> bytes);
    // Opening it opens the file anew, with its own offset, and its directory
    // entry gives the size (on Linux /proc/self/fd/N). The output names cut
    // from it name no file one would keep, which suits outputs that go to
    // memory as well.
    const std::string& path() const { return path_; }

private:
    int descriptor_ = -1;
    std::string path_;
};

}  // namespace tone

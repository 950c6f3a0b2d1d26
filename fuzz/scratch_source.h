#pragma once
// A source file that lives in memory (an anonymous memory file), so that the
// shell's conversion steps, which open their source by path, can be run on
// each fuzz input without touching a disk or leaving files behind.

#include <cstdint>
#include <span>
#include <string>

namespace tone::fuzz {

class ScratchSource {
public:
    ScratchSource();
    ~ScratchSource();
    ScratchSource(const ScratchSource&) = delete;
    ScratchSource& operator=(const ScratchSource&) = delete;

    // Replaces the contents with `bytes`.
    void put(std::span<const std::uint8_t> bytes);
    // /proc/self/fd/N: opening it opens the memory file anew, with its own
    // offset, and its directory entry gives the size. The output names cut
    // from it name no file, which suits outputs that go to memory as well.
    const std::string& path() const { return path_; }

private:
    int descriptor_ = -1;
    std::string path_;
};

}  // namespace tone::fuzz

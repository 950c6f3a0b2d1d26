#pragma once
// A file of tonekit's own in the temporary folder, such as the MIDI file
// that play hands to the player; an interruption removes it too.

#include <cstdint>
#include <string>
#include <vector>

namespace tone::kit {

class TemporaryFile {
public:
    // Empty path() if it could not be written.
    TemporaryFile(const std::vector<std::uint8_t>& bytes, const char* suffix);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace tone::kit

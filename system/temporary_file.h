#pragma once
// A file of the program's own in the system's temporary folder, such as the
// MIDI file that tonekit play hands to the player; it goes with the object,
// and an interruption removes it too.

#include <cstdint>
#include <string>
#include <vector>

namespace tone {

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

}  // namespace tone

#pragma once
// A file of the program's own, such as the MIDI file that tonekit play hands
// to the player by its path: where the system allows, a file in memory
// without a name in any folder (on Linux), so that even a killed run leaves
// nothing; else a file in the system's temporary folder. It goes with the
// object, and an interruption removes it too.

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
    int descriptor_ = -1;  // the file in memory, open while the object lives
    bool named_ = false;   // a file in the temporary folder, removed with the object
};

}  // namespace tone

#pragma once
// Small MIDI files for the playback tests, written the way the programs
// write theirs, into a folder of the test's own whose name has a space.

#include <filesystem>
#include <string>
#include <vector>

namespace tone::test {

// One step of a tune at the given tempo: a note (noteNumber > 0) or a rest,
// its length in whole notes.
struct TuneStep {
    int noteNumber;
    float length;
};

class TuneFolder {
public:
    TuneFolder();
    ~TuneFolder();
    TuneFolder(const TuneFolder&) = delete;
    TuneFolder& operator=(const TuneFolder&) = delete;

    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    // Writes the SMF of the tune (with its closing 0x1A) and returns its path.
    std::string writeTune(const std::string& name, int tempo, const std::vector<TuneStep>& steps) const;
    std::string writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path folder_;
};

}  // namespace tone::test

#pragma once
// Small MIDI files for the playback tests, written the way the programs
// write theirs, into a folder of the test's own whose name has a space.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tone::test {

// One step of a tune at the given tempo: a note (noteNumber > 0) or a rest,
// its length in whole notes.
struct TuneStep {
    int noteNumber;
    float length;
};

class TuneFolder {
public:
    std::string path(const std::string& name) const { return folder_.path(name); }
    // Writes the SMF of the tune (with its closing 0x1A) and returns its path.
    std::string writeTune(const std::string& name, int tempo, const std::vector<TuneStep>& steps) const;
    std::string writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    fake::TempFolder folder_{"tone play"};
};

}  // namespace tone::test

#include "midi_tune_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"

namespace tone::test {

TuneFolder::TuneFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "tone play XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
    folder_ = pattern;
}

TuneFolder::~TuneFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::string TuneFolder::writeTune(const std::string& name, int tempo, const std::vector<TuneStep>& steps) const {
    MidiTrackBuilder builder;
    EXPECT_TRUE(builder.addTempo(tempo));
    for (const TuneStep& step : steps)
        EXPECT_TRUE(step.noteNumber > 0 ? builder.addNote(step.noteNumber, step.length) : builder.addRest(step.length));
    builder.addEndOfTrack();
    std::vector<std::uint8_t> bytes = SmfWriter::fileBytes(builder.trackBytes());
    bytes.push_back(0x1A);
    return writeBytes(name, bytes);
}

std::string TuneFolder::writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string file = path(name);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
}

}  // namespace tone::test

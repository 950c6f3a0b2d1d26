/*
 * Builds tunes with the programs' own track builder and SMF writer and stores them in the test's
 * folder; ready-made bytes go straight to the same last step, so they need not be valid MIDI.
 */
#include "midi_tune_folder.h"

#include <gtest/gtest.h>


#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"

namespace tone::test {

std::string TuneFolder::writeTune(const std::string& name, int tempo, const std::vector<TuneStep>& steps) const {
    MidiTrackBuilder builder;
    EXPECT_TRUE(builder.addTempo(tempo));
    // EXPECT reports a refused step and carries on, since ASSERT cannot be used in a function that
    // returns a value.
    for (const TuneStep& step : steps)
        EXPECT_TRUE(step.noteNumber > 0 ? builder.addNote(step.noteNumber, step.length) : builder.addRest(step.length));
    builder.addEndOfTrack();
    std::vector<std::uint8_t> bytes = SmfWriter::fileBytes(builder.trackBytes());
    bytes.push_back(0x1A);
    return writeBytes(name, bytes);
}

std::string TuneFolder::writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    return folder_.write(name, bytes);
}

}  // namespace tone::test

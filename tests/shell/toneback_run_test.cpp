// The run of toneback over a recording platform: every path, with the whole
// sequence of calls a person sees, and the files it leaves.

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>

#include "shell/conversion_driver.h"
#include "shell/output_paths.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_sequence.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

using namespace fake;

// Two end marks and nothing else: a tune of no notes.
const Bytes kEmptyTune = {0xFF, 0xFF, 0xFF, 0xFF};

// A tempo record (120, class 0), then the record code 0x70, which is none.
const Bytes kTempoThenBadRecord = {
    0x07, 0x00, 0x08, 0x00,  // stream 0: tempo, divisor 8
    0x70,                    // stream 0: not a record code
    0xFF, 0xFF,              // end of stream 0
    0x00, 0x00, 0x78, 0x00,  // stream 1: class 0, tempo 120 little-endian
    0xFF, 0xFF,              // end of stream 1
};

Bytes midiOfNoNotes() {
    MidiTrackBuilder builder;
    builder.addEndOfTrack();
    return withFileEnd(SmfWriter::fileBytes(builder.trackBytes()));
}

class TonebackRun : public ::testing::Test {
protected:
    void expectRun(Script script, const Calls& expected, FileSystem& fileSystem = systemFileSystem()) {
        RecordingPlatform recording(std::move(script));
        Platform platform = recording.platform();
        exitStatus_ = runToneback(platform, fileSystem);
        EXPECT_EQ(seen(recording.calls()), expected);
    }

    // From the chosen file to the status that the record walk sets.
    Calls toWalk() const {
        return {paths(source_, mml_, midi_), kFrame, status(texts::kStatusPreparing), status(texts::kStatusConverting)};
    }
    // The walk has ended: no fill was drawn until the full fill now.
    static Calls afterWalk() { return {status(texts::kStatusWritingSmf), fill(300), status(""), kPrepare, kOffer}; }

    TempFolder folder_{"toneback"};
    std::string source_ = folder_.write("song.snd", kEmptyTune);
    std::string mml_ = folder_.path("song.mml");
    std::string midi_ = folder_.path("song.mid");
    int exitStatus_ = -1;
};

TEST_F(TonebackRun, SuccessWritesBothFilesAndNoEndsAtOnce) {
    expectRun(Script(source_, {Answer::No}), choosing(kSndDialog) + toWalk() + afterWalk());
    EXPECT_EQ(exitStatus_, kExitNormal);
    EXPECT_EQ(readBytes(mml_), (Bytes{0x1A}));
    EXPECT_EQ(readBytes(midi_), midiOfNoNotes());
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mid", "song.mml", "song.snd"}));
}

TEST_F(TonebackRun, YesPlaysTheMidiFile) {
    const Calls playback = {status(texts::kStatusPlaying), send("open " + midi_ + " wait"),
                            send("play " + midi_ + " wait"), status(""), kFinishedBox};
    expectRun(Script(source_, {Answer::Yes}), choosing(kSndDialog) + toWalk() + afterWalk() + playback);
    EXPECT_EQ(exitStatus_, kExitNormal);
}

// The MML file keeps the lines written before the error, closed with its
// end byte; no MIDI file is written, so an earlier one stays.
TEST_F(TonebackRun, AnSndErrorKeepsThePartialMmlFile) {
    source_ = folder_.write("song.snd", kTempoThenBadRecord);
    folder_.write("song.mid", "earlier mid");
    const Error badRecord = Error::snd(1, std::string(texts::kSndBadRecord) + "70]", 4, 4);
    expectRun(Script(source_), choosing(kSndDialog) + toWalk() + Calls{errorReport(badRecord)});
    EXPECT_EQ(exitStatus_, kExitSourceError);
    EXPECT_EQ(readBytes(mml_), withFileEnd(bytesOf("T120 X0\r\n")));
    EXPECT_EQ(readBytes(midi_), bytesOf("earlier mid"));
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mid", "song.mml", "song.snd"}));
}

TEST_F(TonebackRun, AnOutputThatCannotBeCreatedStopsTheRun) {
    {
        SCOPED_TRACE("the folder refuses every file: the MML file is created after loading");
        test::FaultyFileSystem refusing(test::FaultyFileSystem::Step::Create);
        expectRun(Script(source_),
                  choosing(kSndDialog) + Calls{paths(source_, mml_, midi_), kFrame, status(texts::kStatusPreparing),
                                               runtimeReport(Error::system(RunStep::CreateOutput, EACCES, mml_))},
                  refusing);
        EXPECT_EQ(exitStatus_, kExitRuntimeFailure);
        EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.snd"}));
    }
    {
        SCOPED_TRACE("the disk is full when the MIDI file is begun: the MML file is complete");
        test::FaultyFileSystem full(test::FaultyFileSystem::Step::Create, ".mid", ENOSPC);
        expectRun(Script(source_),
                  choosing(kSndDialog) + toWalk() +
                      Calls{status(texts::kStatusWritingSmf),
                            runtimeReport(Error::system(RunStep::CreateOutput, ENOSPC, midi_))},
                  full);
        EXPECT_EQ(readBytes(mml_), (Bytes{0x1A}));
        EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mml", "song.snd"}));
    }
}

// Closing the window abandons the run in every phase: the MML file being
// written is discarded, so the earlier one stays, and the program ends with
// its own status. Once both outputs are written, a close ends a finished run.
TEST_F(TonebackRun, ClosingTheWindowAbandonsTheRunUntilItHasConverted) {
    struct Phase {
        const char* name;
        std::string lastCall;  // the close comes at the events right after this call
        int ending;
    };
    const Phase phases[] = {
        {"before the load", status(texts::kStatusPreparing), kExitAbandoned},
        {"during the walk", status(texts::kStatusConverting), kExitAbandoned},
        {"converted", status(""), kExitNormal},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        folder_.write("song.mml", "earlier mml");
        folder_.write("song.mid", "earlier mid");
        RecordingPlatform recording{Script(source_)};
        std::optional<int> ending;
        Bytes mmlAtClose;
        std::set<std::string> namesAtClose;
        recording.whileProcessingEvents = [&] {
            const auto& calls = recording.calls();
            if (ending || calls.size() < 2 || calls[calls.size() - 2] != phase.lastCall) return;
            ASSERT_TRUE(recording.closeHandler());
            ending = recording.closeHandler()();
            mmlAtClose = readBytes(mml_);
            namesAtClose = folder_.names();
        };
        Platform platform = recording.platform();
        runToneback(platform);
        EXPECT_EQ(ending, phase.ending);
        const bool converted = phase.ending == kExitNormal;
        EXPECT_EQ(mmlAtClose, converted ? Bytes{0x1A} : bytesOf("earlier mml"));
        EXPECT_EQ(namesAtClose, (std::set<std::string>{"song.mid", "song.mml", "song.snd"}));
    }
}

}  // namespace
}  // namespace tone

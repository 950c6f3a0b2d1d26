// The run of tonewright over a recording platform: every path, with the whole
// sequence of calls a person sees, and the files it leaves.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

#include "shell/conversion_driver.h"
#include "shell/output_paths.h"
#include "system/source_file.h"
#include "tests/support/core_outputs.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_sequence.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

using namespace fake;

// Five bytes, so the progress step is 300 / 5 = 60 and the scan starts two
// steps in: each of the three notes moves the fill on by 60.
constexpr std::string_view kTune = "CDE\r\n";

class TonewrightRun : public ::testing::Test {
protected:
    void expectRun(Script script, const Calls& expected, FileSystem& fileSystem = systemFileSystem()) {
        RecordingPlatform recording(std::move(script));
        Platform platform = recording.platform();
        exitStatus_ = runTonewright(platform, fileSystem);
        EXPECT_EQ(seen(recording.calls()), expected);
    }

    // From the chosen file to the status before the SND file is written.
    Calls toSnd() const {
        return {
            paths(source_, snd_, midi_),     kFrame, status(texts::kStatusConverting), fill(200), fill(260), fill(320),
            status(texts::kStatusWritingSnd)};
    }
    // From the chosen file to the question whether to play.
    Calls conversion() const {
        return toSnd() + Calls{status(texts::kStatusWritingSmf), fill(300), status(""), kPrepare, kOffer};
    }

    // A source named STEM.mml whose first line ends in LF alone: the box of
    // error 1, and on standard error its line and its note, the name shown
    // as SHOWN.mml.
    void expectLoneLineFeedLines(const std::string& stem, const std::string& shownStem) {
        source_ = folder_.write(stem + ".mml", "C\nD\r\n");
        snd_ = folder_.path(stem + ".snd");
        midi_ = folder_.path(stem + ".mid");
        const std::string shown = folder_.path(shownStem + ".mml");
        const std::string illegal = std::string(texts::kMmlIllegalCharacter) + "\n]";
        ::testing::internal::CaptureStderr();
        expectRun(Script(source_),
                  choosing(kMmlDialog) + Calls{paths(source_, snd_, midi_), kFrame, status(texts::kStatusConverting),
                                               fill(200), errorReport(Error::mml(1, illegal, 1, 2))});
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  shown + ":1:2: error: 不正な文字が見つかりました[\\x0A] [error 1]\n" + shown +
                      ":1:2: note: the file's lines end in LF alone; tonewright ends a line at CR: save it with CR LF "
                      "line ends, or run tonekit normalize\n");
        EXPECT_EQ(exitStatus_, kExitSourceError);
    }

    TempFolder folder_{"tonewright"};
    std::string source_ = folder_.write("song.mml", kTune);
    std::string snd_ = folder_.path("song.snd");
    std::string midi_ = folder_.path("song.mid");
    int exitStatus_ = -1;
};

// A source named at start-up, relative to the current folder: no dialog,
// the full path in the fields, the rest as after the dialog.
TEST_F(TonewrightRun, NamedSourceIsConvertedWithoutTheDialog) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::path(source_).parent_path());
    RecordingPlatform recording(Script(std::nullopt, {Answer::No}));
    Platform platform = recording.platform();
    exitStatus_ = runTonewright(platform, std::string("song.mml"));
    std::filesystem::current_path(previous);

    EXPECT_EQ(seen(recording.calls()), (Calls{kCloseHandler, status(texts::kStatusChoosing)} + conversion()));
    EXPECT_EQ(exitStatus_, kExitNormal);
    const auto [snd, midi] = outputsOfMml(kTune);
    EXPECT_EQ(readBytes(snd_), snd);
    EXPECT_EQ(readBytes(midi_), midi);
}

TEST_F(TonewrightRun, SuccessWritesBothFilesAndNoEndsAtOnce) {
    expectRun(Script(source_, {Answer::No}), choosing(kMmlDialog) + conversion());
    EXPECT_EQ(exitStatus_, kExitNormal);
    const auto [snd, midi] = outputsOfMml(kTune);
    EXPECT_EQ(readBytes(snd_), snd);
    EXPECT_EQ(readBytes(midi_), midi);
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mid", "song.mml", "song.snd"}));
}

// Yes, then the media commands with their retry boxes, until the last box.
TEST_F(TonewrightRun, PlaybackAndItsRetryLoops) {
    const std::string open = send("open " + midi_ + " wait");
    const std::string play = send("play " + midi_ + " wait");
    const Calls playing = {status(texts::kStatusPlaying)};
    const Calls closing = {status(""), kFinishedBox};
    struct Case {
        const char* name;
        std::deque<Answer> answers;  // after the Yes
        std::deque<unsigned> mciResults;
        Calls commands;
    };
    const Case cases[] = {
        {"working device", {}, {0, 0}, {open, play}},
        {"open fails, Retry, fails, Abort",
         {Answer::Retry, Answer::Abort},
         {263, 263},
         {open, kBeep, kOpenFailedBox, open, kBeep, kOpenFailedBox}},
        {"open fails, Ignore, play fails, Abort",
         {Answer::Ignore, Answer::Abort},
         {263, 275},
         {open, kBeep, kOpenFailedBox, play, kBeep, kPlayFailedBox}},
        {"play fails, Ignore", {Answer::Ignore}, {0, 275}, {open, play, kBeep, kPlayFailedBox}},
        {"play fails, Retry, succeeds", {Answer::Retry}, {0, 275, 0}, {open, play, kBeep, kPlayFailedBox, play}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<Answer> answers = c.answers;
        answers.push_front(Answer::Yes);
        expectRun(Script(source_, answers, c.mciResults),
                  choosing(kMmlDialog) + conversion() + playing + c.commands + closing);
        EXPECT_EQ(exitStatus_, kExitNormal);
    }
}

TEST_F(TonewrightRun, AnMmlErrorIsReportedAndLeavesEarlierOutputsAlone) {
    // O7 on the first line; the error comes from the O command itself,
    // before its fill.
    source_ = folder_.write("song.mml", "O7\r\n");
    folder_.write("song.snd", "earlier snd");
    folder_.write("song.mid", "earlier mid");
    const std::string octave = std::string(texts::kMmlBadOctave) + "\r" + std::string(texts::kMmlOctaveLabel) + " 7";
    expectRun(Script(source_),
              choosing(kMmlDialog) + Calls{paths(source_, snd_, midi_), kFrame, status(texts::kStatusConverting),
                                           errorReport(Error::mml(3, octave, 1, 3))});
    EXPECT_EQ(exitStatus_, kExitSourceError);
    EXPECT_EQ(readBytes(snd_), bytesOf("earlier snd"));
    EXPECT_EQ(readBytes(midi_), bytesOf("earlier mid"));
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mid", "song.mml", "song.snd"}));
}

// Beside the box, whose text stays as it is, a terminal learns the usual
// cause of an illegal character: the error line and its note on standard
// error. Other errors add nothing there.
TEST_F(TonewrightRun, TheUsualCauseOfAnIllegalCharacterGoesToStandardError) {
    expectLoneLineFeedLines("song", "song");

    source_ = folder_.write("song.mml", "O7\r\n");
    ::testing::internal::CaptureStderr();
    RecordingPlatform recording{Script(source_)};
    Platform platform = recording.platform();
    EXPECT_EQ(runTonewright(platform), kExitSourceError);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// A converted text's warnings reach a terminal as tonekit prints them; the
// boxes do not change. A first tune with LF line ends that opens with a
// comment converts to no record at all.
TEST_F(TonewrightRun, TheWarningsOfAConvertedTextGoToStandardError) {
    source_ = folder_.write("cm.mml", "; my tune\nT120 O2 L4\nCDEF\n");
    ::testing::internal::CaptureStderr();
    RecordingPlatform recording{Script(source_, {Answer::No})};
    Platform platform = recording.platform();
    EXPECT_EQ(runTonewright(platform), kExitNormal);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              source_ +
                  ":1:10: warning: a line feed without CR does not end the line: this comment runs on to the next "
                  "CR, over the lines after it; save the file with CR LF line ends, or run tonekit normalize "
                  "[lf-comment]\n");
}

TEST_F(TonewrightRun, TheNoteLineShowsTheControlBytesOfTheNameAsTheErrorLineDoes) {
    // Windows' file names hold no control bytes: there is no such name to show.
    if (!std::ofstream(folder_.path("\x1B[2Jtab\t.mml"))) GTEST_SKIP() << "the file system refuses control bytes";
    expectLoneLineFeedLines("\x1B[2Jtab\t", "\\x1B[2Jtab\\x09");
}

TEST_F(TonewrightRun, AnOutputThatCannotBeCreatedStopsTheRunAndKeepsWhatIsComplete) {
    {
        SCOPED_TRACE("the folder refuses every file");
        test::FaultyFileSystem refusing(test::FaultyFileSystem::Step::Create);
        expectRun(Script(source_),
                  choosing(kMmlDialog) + toSnd() +
                      Calls{runtimeReport(Error::system(RunStep::CreateOutput, EACCES, snd_))},
                  refusing);
        EXPECT_EQ(exitStatus_, kExitRuntimeFailure);
        EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mml"}));
    }
    {
        SCOPED_TRACE("the disk is full when the MIDI file is begun");
        test::FaultyFileSystem full(test::FaultyFileSystem::Step::Create, ".mid", ENOSPC);
        expectRun(Script(source_),
                  choosing(kMmlDialog) + toSnd() +
                      Calls{status(texts::kStatusWritingSmf),
                            runtimeReport(Error::system(RunStep::CreateOutput, ENOSPC, midi_))},
                  full);
        EXPECT_EQ(readBytes(snd_), outputsOfMml(kTune).first);
        EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mml", "song.snd"}));
    }
}

// The names shown (and used) for sources from the desktop's own dialogs: the
// last three bytes are replaced, wherever they begin.
// Playback that goes to a file must not write over a file of the run: the
// run stops before anything is written.
TEST_F(TonewrightRun, PlaybackIntoAFileOfTheRunIsRefusedFirst) {
    for (const std::string& clash : {source_, snd_, midi_}) {
        SCOPED_TRACE(clash);
        RecordingPlatform recording(Script(source_, {Answer::Yes}));
        recording.rendered = clash;
        Platform platform = recording.platform();
        EXPECT_EQ(runTonewright(platform), kExitRuntimeFailure);
        EXPECT_EQ(seen(recording.calls()),
                  choosing(kMmlDialog) +
                      Calls{runtimeReport(Error::system(RunStep::RenderedIsConversionFile, 0, clash))});
        EXPECT_EQ(folder_.names(), (std::set<std::string>{"song.mml"}));
    }
}

// Closing the window while the file is converted abandons the run: the
// program ends with its own status, and no output of the run is begun after
// the close (an output already complete stays, as after any failure).
TEST_F(TonewrightRun, ClosingTheWindowAbandonsTheRunUntilItHasConverted) {
    struct Phase {
        const char* name;
        std::string lastCall;  // the close comes at the events right after this call
        int ending;
        bool newSnd;
    };
    const Phase phases[] = {
        {"during the scan", fill(200), kExitAbandoned, false},
        {"the SND file is written", status(texts::kStatusWritingSmf), kExitAbandoned, true},
        {"converted", status(""), kExitNormal, true},
    };
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        folder_.write("song.snd", "earlier snd");
        folder_.write("song.mid", "earlier mid");
        RecordingPlatform recording{Script(source_)};
        std::optional<int> ending;
        Bytes sndAtClose, midiAtClose;
        recording.whileProcessingEvents = [&] {
            const auto& calls = recording.calls();
            if (ending || calls.size() < 2 || calls[calls.size() - 2] != phase.lastCall) return;
            ending = recording.closeHandler()();
            sndAtClose = readBytes(snd_);
            midiAtClose = readBytes(midi_);
        };
        Platform platform = recording.platform();
        runTonewright(platform);
        EXPECT_EQ(ending, phase.ending);
        const auto [snd, midi] = outputsOfMml(kTune);
        EXPECT_EQ(sndAtClose, phase.newSnd ? snd : bytesOf("earlier snd"));
        EXPECT_EQ(midiAtClose, phase.ending == kExitNormal ? midi : bytesOf("earlier mid"));
    }
}

TEST_F(TonewrightRun, OutputNamesReplaceTheLastThreeBytes) {
    struct Case {
        std::string chosen, snd, midi;
    };
    const Case cases[] = {
        {"C:\\A\\SONG.MML", "C:\\A\\SONG.snd", "C:\\A\\SONG.mid"},
        {"C:\\A\\X.MMLS", "C:\\A\\X.Msnd", "C:\\A\\X.Mmid"},
        {"C:\\\x8B\xC8\x83\x41", "C:\\\x8Bsnd", "C:\\\x8Bmid"},  // 曲ア: the cut falls inside 曲
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // No such file here: the run stops once the names are shown, with
        // the failure that opening the name gives on this system.
        const auto opened = SourceFile::open(c.chosen);
        ASSERT_FALSE(opened);
        const Error missing = opened.error();
        expectRun(Script(c.chosen),
                  choosing(kMmlDialog) + Calls{paths(c.chosen, c.snd, c.midi), runtimeReport(missing)});
    }
}

}  // namespace
}  // namespace tone

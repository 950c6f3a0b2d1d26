// tonekit as its users run it: files in a folder, the program started on
// them, its exit status, its two output streams and the files it leaves.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/exit_status.h"
#include "tests/support/core_outputs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;

using Outcome = TonekitRun;

// A tempo, notes in two octaves, rests and dotted lengths.
constexpr std::string_view kTune = "T120 O4 L8\r\nC4R4D+8>C2.\r\n";
// O7 on the second line: error 3 at column 3.
constexpr std::string_view kBadOctave = "C\r\nO7\r\n";
// A single 0x00: the first record code is 0, no record.
const Bytes kBadSnd = {0x00};

class Tonekit : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit"};
};

TEST_F(Tonekit, Mml2sndWritesWhatTheCoresMake) {
    folder_.write("song.mml", kTune);
    const Outcome outcome = runTonekit(folder_, {"mml2snd", "song.mml"});
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.out, "song.mml -> song.snd, song.mid\n");
    EXPECT_EQ(outcome.err, "");
    const CoreOutputs expected = outputsOfMml(kTune);
    EXPECT_EQ(readBytes(folder_.path("song.snd")), expected.first);
    EXPECT_EQ(readBytes(folder_.path("song.mid")), expected.midi);
}

// The SND file that tonewright made, converted back: the text and the MIDI
// file that toneback makes of it.
TEST_F(Tonekit, Snd2mmlWritesWhatTheCoresMake) {
    const Bytes snd = outputsOfMml(kTune).first;
    folder_.write("tune.snd", snd);
    const Outcome outcome = runTonekit(folder_, {"snd2mml", "tune.snd"});
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.out, "tune.snd -> tune.mml, tune.mid\n");
    EXPECT_EQ(outcome.err, "");
    const CoreOutputs expected = outputsOfSnd(snd);
    EXPECT_EQ(readBytes(folder_.path("tune.mml")), expected.first);
    EXPECT_EQ(readBytes(folder_.path("tune.mid")), expected.midi);
    EXPECT_EQ(readBytes(folder_.path("tune.mml")), withFileEnd(bytesOf("T120 X0\r\nO4\r\nC4R4D+8>C2.\r\n")));
}

// An error in one file is reported and the batch goes on; the worst status wins.
TEST_F(Tonekit, ABatchGoesOnPastABadFile) {
    folder_.write("a.mml", kTune);
    folder_.write("bad.mml", kBadOctave);
    folder_.write("c.mml", kTune);
    const Outcome outcome = runTonekit(folder_, {"mml2snd", "a.mml", "bad.mml", "c.mml"});
    EXPECT_EQ(outcome.status, kExitSourceError);
    EXPECT_EQ(outcome.out, "a.mml -> a.snd, a.mid\nc.mml -> c.snd, c.mid\n");
    EXPECT_EQ(outcome.err, "bad.mml:2:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]\n");
    EXPECT_EQ(folder_.names(),
              (std::set<std::string>{"a.mid", "a.mml", "a.snd", "bad.mml", "c.mid", "c.mml", "c.snd"}));
}

// After an SND error the MML text written so far is kept; no MIDI file.
TEST_F(Tonekit, AnSndErrorKeepsThePartialMmlFile) {
    folder_.write("bad.snd", kBadSnd);
    const Outcome outcome = runTonekit(folder_, {"snd2mml", "bad.snd"});
    EXPECT_EQ(outcome.status, kExitSourceError);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "bad.snd: error: 不正なファイルです[0] (前: 0, 後: 0) [error 1]\n");
    EXPECT_EQ(readBytes(folder_.path("bad.mml")), (Bytes{0x1A}));
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"bad.mml", "bad.snd"}));
}

// A file that cannot be read or written outweighs an error in another's text.
TEST_F(Tonekit, RunTimeFailuresAreTheWorstStatus) {
    folder_.write("bad.mml", kBadOctave);
    folder_.write("empty.mml", "");
    folder_.write("song.mid", kTune);  // named as its own MIDI output
    folder_.write("locked.mml", kTune);
    std::filesystem::create_directory(folder_.path("locked.snd"));  // the SND output cannot replace a folder
    const Outcome outcome =
        runTonekit(folder_, {"mml2snd", "bad.mml", "missing.mml", "empty.mml", "song.mid", "locked.mml"});
    EXPECT_EQ(outcome.status, kExitRuntimeFailure);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "bad.mml:2:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]\n"
              "missing.mml: error: cannot open the source: No such file or directory\n"
              "empty.mml: error: the source is empty (0 bytes)\n"
              "song.mid: error: not an MML file: the name must end in .mml\n"
              "locked.snd: error: cannot save the output: Is a directory\n");
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"bad.mml", "empty.mml", "locked.mml", "locked.snd", "song.mid"}));
    EXPECT_EQ(readBytes(folder_.path("song.mid")), bytesOf(kTune));
}

// Playback renders into a WAV file here, as on a machine without a sound
// card; off a terminal there is no progress line.
TEST_F(Tonekit, PlaysThroughTheSameBackend) {
#if !TONE_PLAYBACK_BUILT
    GTEST_SKIP() << "built without playback";
#endif
    const std::string wav = folder_.path("out.wav");
    ::setenv("TONE_AUDIO_DRIVER", "file", 1);
    ::setenv("TONE_AUDIO_FILE", wav.c_str(), 1);
    folder_.write("song.mml", kTune);

    const Outcome converted = runTonekit(folder_, {"mml2snd", "--play", "song.mml"});
    EXPECT_EQ(converted.status, kExitNormal);
    EXPECT_EQ(converted.out, "song.mml -> song.snd, song.mid\n");
    EXPECT_EQ(converted.err, "");
    EXPECT_GT(readBytes(wav).size(), 44u);  // more than a WAV header
    std::remove(wav.c_str());

    const Outcome played = runTonekit(folder_, {"play", "song.mid"});
    EXPECT_EQ(played.status, kExitNormal);
    EXPECT_EQ(played.out, "");
    EXPECT_EQ(played.err, "");
    EXPECT_GT(readBytes(wav).size(), 44u);

    const Outcome missing = runTonekit(folder_, {"play", "missing.mid"});
    EXPECT_EQ(missing.status, kExitRuntimeFailure);
    EXPECT_EQ(missing.err, "missing.mid: error: cannot play: not a complete Standard MIDI File\n");
    ::unsetenv("TONE_AUDIO_DRIVER");
    ::unsetenv("TONE_AUDIO_FILE");
}

// Sets environment variables for the programs a test starts, until its end.
class ScopedEnvironment {
public:
    explicit ScopedEnvironment(std::vector<std::pair<std::string, std::string>> variables)
        : variables_(std::move(variables)) {
        for (const auto& [name, value] : variables_) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : variables_) ::unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::string>> variables_;
};

// FluidSynth comes into the process only to play: the loader's own log shows
// every library it maps, and a conversion maps none of playback's.
TEST_F(Tonekit, OnlyPlayingLoadsThePlaybackLibrary) {
    folder_.write("song.mml", kTune);
    const ScopedEnvironment environment(
        {{"LD_DEBUG", "files"}, {"TONE_AUDIO_DRIVER", "file"}, {"TONE_AUDIO_FILE", folder_.path("out.wav")}});
    struct Case {
        std::vector<std::string> arguments;
        bool plays;
    };
    const Case cases[] = {
        {{"mml2snd", "song.mml"}, false},
        {{"snd2mml", "-f", "song.snd"}, false},  // over its own source: -f
        {{"--version"}, false},
        {{"play", "song.mid"}, true},  // the probe sees the library when it is there
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const Outcome outcome = runTonekit(folder_, c.arguments);
#if TONE_PLAYBACK_BUILT
        EXPECT_EQ(outcome.status, kExitNormal);
        EXPECT_EQ(outcome.err.find("libfluidsynth") != std::string::npos, c.plays);
#else
        EXPECT_EQ(outcome.status, c.plays ? kExitRuntimeFailure : kExitNormal);
        EXPECT_EQ(outcome.err.find("libfluidsynth"), std::string::npos);
#endif
    }
}

// A play that fails names its cause: the same words as the desktop
// programs' line on standard error.
TEST_F(Tonekit, PlayNamesTheCauseOfAFailure) {
    folder_.write("song.mml", kTune);
    ASSERT_EQ(runTonekit(folder_, {"mml2snd", "song.mml"}).status, kExitNormal);
    struct Case {
        std::vector<std::pair<std::string, std::string>> environment;
        std::string cause;
    };
#if TONE_PLAYBACK_BUILT
    const Case cases[] = {
        {{{"TONE_FLUIDSYNTH_LIBRARY", "/nonexistent/libfluidsynth.so.3"}},
         "the FluidSynth library could not be loaded (/nonexistent/libfluidsynth.so.3: cannot open shared object "
         "file: No such file or directory)"},
        {{{"TONE_SOUNDFONT", folder_.path("none.sf2")}, {"TONE_AUDIO_DRIVER", "file"}},
         "no SoundFont could be loaded (TONE_SOUNDFONT names one)"},
        {{{"TONE_AUDIO_DRIVER", "no-such-driver"}}, "no audio output could be opened (TONE_AUDIO_DRIVER names one)"},
    };
#else
    const Case cases[] = {{{{"TONE_AUDIO_DRIVER", "file"}}, "playback was not built into this program"}};
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cause);
        const ScopedEnvironment environment(c.environment);
        const Outcome outcome = runTonekit(folder_, {"play", "song.mid"});
        EXPECT_EQ(outcome.status, kExitRuntimeFailure);
        EXPECT_EQ(outcome.err, "song.mid: error: cannot play: " + c.cause + "\n");
    }
}

TEST_F(Tonekit, UsageErrorsAndTheUsualOptions) {
    struct Case {
        std::vector<std::string> arguments;
        int status;
        bool usageOnStdout;
    };
    const Case cases[] = {
        {{}, kExitRuntimeFailure, false},          {{"convert", "a.mml"}, kExitRuntimeFailure, false},
        {{"mml2snd"}, kExitRuntimeFailure, false}, {{"snd2mml", "--loud", "a.snd"}, kExitRuntimeFailure, false},
        {{"play"}, kExitRuntimeFailure, false},    {{"play", "a.mid", "b.mid"}, kExitRuntimeFailure, false},
        {{"--help"}, kExitNormal, true},           {{"mml2snd", "--help"}, kExitNormal, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        const Outcome outcome = runTonekit(folder_, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        if (c.usageOnStdout) {
            EXPECT_TRUE(outcome.out.starts_with("Usage: tonekit mml2snd "));
            EXPECT_EQ(outcome.err, "");
        } else {
            EXPECT_EQ(outcome.out, "");
            EXPECT_TRUE(outcome.err.starts_with("tonekit: ")) << outcome.err;
            EXPECT_TRUE(outcome.err.ends_with("\nTry 'tonekit --help'.\n")) << outcome.err;
        }
    }
    EXPECT_EQ(folder_.names(), std::set<std::string>{});
}

}  // namespace
}  // namespace tone

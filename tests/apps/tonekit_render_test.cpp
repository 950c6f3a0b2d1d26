// tonekit render and the handheld's timing (--device): the WAV file sounds
// where the notes are, as written or as the handheld plays them.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "shell/exit_status.h"
#include "tests/support/wav_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using Outcome = TonekitRun;

// Above the renderer's dither and far below a note.
constexpr double kSilence = 1e-4;

// A quarter note, two whole rests and a quarter note at T100. As written the
// second note starts after 9 quarter notes of 0.6 s, at 5.4 s. The handheld
// plays row 96 (a unit of 5/64 s): 8 + 64 units, so at 5.625 s.
constexpr std::string_view kTune = "T100 O3 C4R1R1C4\r\n";
constexpr double kWrittenSecond = 5.4;
constexpr double kHandheldSecond = 5.625;

class TonekitRender : public ::testing::Test {
protected:
    void SetUp() override {
#if !TONE_PLAYBACK_BUILT
        GTEST_SKIP() << "built without playback";
#endif
        folder_.write("song.mml", kTune);
    }

    // The first note sounds at once; the second at `second`, not before.
    static void expectNotesAt(const std::string& wavPath, double second) {
        const std::optional<test::WavFile> sound = test::readWavFile(wavPath);
        ASSERT_TRUE(sound);
        EXPECT_GT(sound->rms(0.02, 0.4), 10 * kSilence);
        EXPECT_LT(sound->rms(second - 0.2, second - 0.01), kSilence);
        EXPECT_GT(sound->rms(second + 0.02, second + 0.4), 10 * kSilence);
    }

    TempFolder folder_{"tonekit_render"};
};

TEST_F(TonekitRender, AsWrittenAndAsTheHandheldPlaysIt) {
    const Outcome written = runTonekit(folder_, {"render", "song.mml"});
    EXPECT_EQ(written.status, kExitNormal);
    EXPECT_EQ(written.out, "song.mml -> song.wav\n");
    EXPECT_EQ(written.err, "");
    expectNotesAt(folder_.path("song.wav"), kWrittenSecond);

    const Outcome device = runTonekit(folder_, {"render", "--device", "song.mml", "-o", "device.wav"});
    EXPECT_EQ(device.status, kExitNormal);
    expectNotesAt(folder_.path("device.wav"), kHandheldSecond);

    // The SND file and the MIDI file of the tune sound the same ways.
    ASSERT_EQ(runTonekit(folder_, {"mml2snd", "-q", "song.mml"}).status, kExitNormal);
    EXPECT_EQ(runTonekit(folder_, {"render", "--device", "song.snd", "--output=snd.wav"}).status, kExitNormal);
    expectNotesAt(folder_.path("snd.wav"), kHandheldSecond);
    EXPECT_EQ(runTonekit(folder_, {"render", "song.mid", "-o", "mid.wav"}).status, kExitNormal);
    expectNotesAt(folder_.path("mid.wav"), kWrittenSecond);

    EXPECT_EQ(folder_.names(), (std::set<std::string>{"device.wav", "mid.wav", "snd.wav", "song.mid", "song.mml",
                                                      "song.snd", "song.wav"}));
}

// play --device and mml2snd --play --device go through the same player; the
// environment sends it into a file here.
TEST_F(TonekitRender, PlaybackTakesTheHandheldsTiming) {
    const std::string wav = folder_.path("played.wav");
    ::setenv("TONE_AUDIO_DRIVER", "file", 1);
    ::setenv("TONE_AUDIO_FILE", wav.c_str(), 1);
    EXPECT_EQ(runTonekit(folder_, {"play", "--device", "song.mml"}).status, kExitNormal);
    expectNotesAt(wav, kHandheldSecond);
    std::remove(wav.c_str());
    EXPECT_EQ(runTonekit(folder_, {"mml2snd", "-q", "--play", "--device", "song.mml"}).status, kExitNormal);
    expectNotesAt(wav, kHandheldSecond);
    std::remove(wav.c_str());
    EXPECT_EQ(runTonekit(folder_, {"play", "song.mml"}).status, kExitNormal);
    expectNotesAt(wav, kWrittenSecond);
    ::unsetenv("TONE_AUDIO_DRIVER");
    ::unsetenv("TONE_AUDIO_FILE");
}

// A FIFO, a folder or a device is refused before the player opens it (the
// open of a FIFO without a writer would never return, and the others are no
// broken MIDI file).
TEST_F(TonekitRender, WhatCannotBeRenderedOrPlayed) {
    folder_.write("bad.mml", "C\r\nO7\r\n");
    folder_.write("song.mid", "not a MIDI file");
    ASSERT_EQ(::mkfifo(folder_.path("fifo.mid").c_str(), 0644), 0);
    std::filesystem::create_directory(folder_.path("folder.mid"));
    std::filesystem::create_symlink("/dev/zero", folder_.path("zero.mid"));
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"render", "bad.mml"}, kExitSourceError, "bad.mml:2:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]\n"},
        {{"render", "--device", "song.mid"},
         kExitRuntimeFailure,
         "song.mid: error: --device needs an .mml or .snd file, whose SND streams it plays\n"},
        {{"render", "song.mid"},
         kExitRuntimeFailure,
         "song.mid: error: cannot render: not a complete Standard MIDI File\n"},
        {{"render", "song.mml", "-o", "song.mml"},
         kExitRuntimeFailure,
         "song.mml: error: the output would replace the source\n"},
        // The source and the tune's other files under any spelling.
        {{"render", "song.mml", "-o", "./song.mml"},
         kExitRuntimeFailure,
         "song.mml: error: the output would replace the source\n"},
        {{"render", "song.mml", "-o", folder_.path("song.mml")},
         kExitRuntimeFailure,
         "song.mml: error: the output would replace the source\n"},
        {{"render", "song.mid", "-o", "./song.mid"},
         kExitRuntimeFailure,
         "song.mid: error: the output would replace the source\n"},
        {{"render", "song.mml", "-o", "./song.mid"},
         kExitRuntimeFailure,
         "song.mml: error: the output would replace song.mid, a file of the tune\n"},
        {{"render", "song.mml", "-o", "song.snd"},
         kExitRuntimeFailure,
         "song.mml: error: the output would replace song.snd, a file of the tune\n"},
        {{"play", "fifo.mid"}, kExitRuntimeFailure, "fifo.mid: error: the source is not a regular file\n"},
        {{"play", "folder.mid"}, kExitRuntimeFailure, "folder.mid: error: the source is not a regular file\n"},
        {{"play", "zero.mid"}, kExitRuntimeFailure, "zero.mid: error: the source is not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Outcome outcome = runTonekit(folder_, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.err);
    }
    EXPECT_EQ(folder_.names(),
              (std::set<std::string>{"bad.mml", "fifo.mid", "folder.mid", "song.mid", "song.mml", "zero.mid"}));
}

}  // namespace
}  // namespace tone

// tonekit verify: the examples' round trips proven, and each kind of
// difference found and named by its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "shell/exit_status.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using Outcome = TonekitRun;

class TonekitVerify : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit_verify"};
};

TEST_F(TonekitVerify, TheExamplesComeBackByteForByte) {
    std::vector<std::string> arguments = {"verify"};
    std::string expected;
    for (const char* name : {"every_length", "ode_to_joy", "scale"}) {
        for (const char* extension : {".mml", ".snd"}) {
            const std::string file = std::string(name) + extension;
            std::filesystem::copy_file(std::filesystem::path(TONE_SOURCE_DIR) / "examples" / file, folder_.path(file));
            arguments.push_back(file);
            expected += file + (extension == std::string(".mml") ? ": round trip proven: SND and MIDI files identical\n"
                                                                 : ": round trip proven: SND file identical\n");
        }
    }
    const Outcome outcome = runTonekit(folder_, arguments);
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.out, expected);
    EXPECT_EQ(runTonekit(folder_, {"verify", "-q", "scale.mml"}).out, "");
}

// The round trip promises the SND file byte for byte and the handheld's
// MIDI file: where the author's own text has a MIDI file of its own (T100
// is stored as row 96, which toneback writes back as T96), a note names the
// first place and why, and the round trip is still proven.
TEST_F(TonekitVerify, WhereTheHandheldRoundsANoteNamesThePlace) {
    folder_.write("tempo.mml", "T120 C D\r\nT100 C\r\n");
    folder_.write("song.mml", "T100 O4 L8\r\nC D E F G4\r\n");
    const Outcome outcome = runTonekit(folder_, {"verify", "tempo.mml", "song.mml"});
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.out,
              "tempo.mml: round trip proven: SND and MIDI files identical\n"
              "song.mml: round trip proven: SND and MIDI files identical\n");
    EXPECT_EQ(outcome.err,
              "tempo.mml:2:1: note: the MIDI file of this text differs from the handheld's at byte 60: T100: the "
              "handheld plays 96, the MIDI file 100\n"
              "song.mml:1:1: note: the MIDI file of this text differs from the handheld's at byte 35: T100: the "
              "handheld plays 96, the MIDI file 100\n");
}

TEST_F(TonekitVerify, ADifferenceIsNamedByStreamOffsetRecordAndPlace) {
    // C- in octave 1 is the lowest pitch code, which toneback writes in
    // octave 0, which tonewright refuses: named at its place in the
    // author's text.
    folder_.write("lowest.mml", "T120 O2 C\r\nO1 D C-\r\n");
    // Stream 1 holds tempo 100, no row's tempo: toneback writes T100,
    // tonewright stores row 96 (stream 0: 07 00 05 00 26 38 FF FF).
    folder_.write("tempo.snd", Bytes{0x07, 0x00, 0x05, 0x00, 0x26, 0x38, 0xFF, 0xFF,  // stream 0
                                     0x00, 0x00, 0x64, 0x00, 0x26, 0x0A, 0xFF, 0xFF,  // stream 1
                                     0x1A});
    // Bytes after the second end mark are dropped by the reader.
    folder_.write("padded.snd", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x1A});
    const Outcome outcome = runTonekit(folder_, {"verify", "lowest.mml", "tempo.snd", "padded.snd"});
    EXPECT_EQ(outcome.status, kExitSourceError);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "lowest.mml:2:6: error: not proven: the lowest note (C- in octave 1): toneback writes it as B in "
              "octave 0, which tonewright refuses\n"
              "tempo.snd: error: not proven: the SND files differ in stream 1 at byte 2 (record 1, line 1, column 1 of "
              "toneback's text)\n"
              "padded.snd: error: not proven: the SND files differ after stream 1 (byte 4 of the file)\n");
}

TEST_F(TonekitVerify, ASourceThatDoesNotConvertIsNotProven) {
    folder_.write("bad.mml", "C\r\nO7\r\n");
    folder_.write("bad.snd", std::string(1, '\0'));
    const Outcome outcome = runTonekit(folder_, {"verify", "bad.mml", "bad.snd", "missing.snd"});
    EXPECT_EQ(outcome.status, kExitRuntimeFailure);
    EXPECT_EQ(outcome.err,
              "bad.mml:2:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]\n"
              "bad.snd: error: 不正なファイルです[0] (前: 0, 後: 0) [error 1]\n"
              "missing.snd: error: cannot open the source: No such file or directory\n");
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"bad.mml", "bad.snd"}));
}

}  // namespace
}  // namespace tone

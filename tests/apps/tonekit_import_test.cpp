// tonekit import: a MIDI file made into an MML file next to it (or in -o
// DIR), never over the author's own text without -f nor over the MIDI file
// itself; the summary, the warnings with their kinds, --list and the
// usage errors of its options.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/exit_status.h"
#include "tests/support/smf_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using test::SmfBytes;
using Track = SmfBytes::Track;
using Names = std::set<std::string>;

// A tune of two tracks: a named melody of a bar and a half with a tempo
// change, and a bass below it.
Bytes duet() {
    Track melody, bass;
    // The tempo is in microseconds per quarter note: 60,000,000 / 500,000 = 120, and the 750,000
    // further down gives 80. Program byte 73 counts from 0, so --list shows it as program 74.
    melody.name("Flute").tempo(0, 500000).event(0, {0xC0, 73});
    // Quarter notes sounding 4/5 of their length, as tonewright's do.
    melody.note(0, 72, 384);
    // Each delta of 96 ticks fills up the 384 sounding ticks to a quarter of 480, so the four
    // notes start at 0, 480, 960 and 1440.
    for (const int key : {76, 79, 84}) melody.note(96, key, 384);
    // A half note, an eighth rest and an eighth note.
    melody.tempo(96, 750000).note(0, 96, 768).note(192 + 240, 60, 192).end(48);
    // The last argument is the channel counted from 0, so the bass is on what the reports call
    // channel 2. It lasts 1920 ticks, one whole note, and ends where the melody's second tempo
    // starts.
    bass.note(0, 48, 1920, 1).end();
    return SmfBytes(1, 2, 480).track(melody).track(bass).bytes;
}

class TonekitImport : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the checks on names() can list exactly the
    // files that one test leaves behind.
    TempFolder folder_{"tonekit_import"};
};

TEST_F(TonekitImport, WritesTheTextNextToTheFileAndSaysWhatItDid) {
    folder_.write("duet.mid", duet());
    const TonekitRun run = runTonekit(folder_, {"import", "duet.mid"});
    EXPECT_EQ(run.status, kExitNormal) << run.err;
    EXPECT_EQ(run.err, "");
    // The note left out is the bass. Each onset is a multiple of 240 ticks, an eighth, hence 0 ms
    // off. Stream 0 holds two tempos of 4 bytes, six notes and a rest of 2 each and an end of 2: 8
    // + 14 + 2 = 24.
    EXPECT_EQ(run.out,
              "duet.mid -> duet.mml: track 1 \"Flute\", channel 1, 6 notes kept, 0 dropped, 1 of other voices "
              "left out; onsets at most 0 ms off; 2 tempo rows; stream 0: 24 of 2049 bytes (1%), stream 1: 24 of "
              "2049 bytes (1%)\n");
    // Key 72 is O3C, so 84 is O4C, 96 is O5C and 60 is O2C. The text must match to the byte, with
    // CR LF line ends and the closing 0x1A.
    const std::string text(
        "; duet.mid, imported by tonekit import\r\n"
        "; voice: track 1 \"Flute\", channel 1, the highest note at each moment\r\n"
        "; pitch: as in the file\r\n"
        "; time: onsets on a grid of 1/8, lengths nearest in the handheld's units\r\n"
        "; tempo: 120, 80\r\n"
        "L4 O3\r\n"
        "T120 C E G >C\r\n"
        "T80 >C2 R8 O2C8\r\n"
        "\x1A");
    const Bytes written = folder_.read("duet.mml");
    EXPECT_EQ(std::string(written.begin(), written.end()), text);
    EXPECT_EQ(folder_.names(), (Names{"duet.mid", "duet.mml"}));
    // It converts as it is.
    EXPECT_EQ(runTonekit(folder_, {"check", "duet.mml"}).status, kExitNormal);
}

TEST_F(TonekitImport, NeverReplacesTheAuthorsTextOrTheMidiFile) {
    folder_.write("duet.mid", duet());
    folder_.write("duet.mml", "C\r\n");
    const TonekitRun kept = runTonekit(folder_, {"import", "duet.mid"});
    EXPECT_EQ(kept.status, kExitRuntimeFailure);
    EXPECT_EQ(kept.err, "duet.mml: error: already exists; not replaced (-f replaces it)\n");
    EXPECT_EQ(folder_.read("duet.mml"), Bytes({'C', '\r', '\n'}));
    EXPECT_EQ(runTonekit(folder_, {"import", "-f", "-q", "duet.mid"}).status, kExitNormal);
    // The author's text was 3 bytes long, so another size shows that -f did replace it.
    EXPECT_NE(folder_.read("duet.mml").size(), 3u);

    // --convert would write duet.mid from duet.mml: over the source.
    const Bytes source = folder_.read("duet.mid");
    // With -f given, the duet.mml already there cannot be what stops this run: the MIDI source is
    // protected even from -f.
    const TonekitRun over = runTonekit(folder_, {"import", "-f", "--convert", "duet.mid"});
    EXPECT_EQ(over.status, kExitRuntimeFailure);
    EXPECT_EQ(
        over.err,
        "duet.mid: error: would replace the MIDI file imported; not written (-o DIR writes the outputs elsewhere)\n");
    EXPECT_EQ(folder_.read("duet.mid"), source);
    EXPECT_EQ(folder_.names(), (Names{"duet.mid", "duet.mml"}));

    std::filesystem::create_directory(folder_.path("out"));
    // The output out/duet.mid shares only its name with the source, so the import goes through,
    // and without -f since the folder is empty.
    const TonekitRun elsewhere = runTonekit(folder_, {"import", "-q", "--convert", "-o", "out", "duet.mid"});
    EXPECT_EQ(elsewhere.status, kExitNormal) << elsewhere.err;
    for (const char* name : {"out/duet.mml", "out/duet.snd", "out/duet.mid"})
        EXPECT_TRUE(std::filesystem::exists(folder_.path(name))) << name;
    // The SND and MIDI files are mml2snd's of the text.
    std::filesystem::create_directory(folder_.path("again"));
    // mml2snd writes next to its source, so it works on a copy; run in out, it would replace the
    // very files it is compared with.
    std::filesystem::copy_file(folder_.path("out/duet.mml"), folder_.path("again/duet.mml"));
    EXPECT_EQ(runTonekit(folder_, {"mml2snd", "-q", "again/duet.mml"}).status, kExitNormal);
    EXPECT_EQ(folder_.read("again/duet.snd"), folder_.read("out/duet.snd"));
    EXPECT_EQ(folder_.read("again/duet.mid"), folder_.read("out/duet.mid"));
}

TEST_F(TonekitImport, ListsTracksAndChannelsAndTakesTheChoiceOfAnother) {
    folder_.write("duet.mid", duet());
    const TonekitRun list = runTonekit(folder_, {"import", "--list", "duet.mid"});
    EXPECT_EQ(list.status, kExitNormal);
    EXPECT_EQ(list.out,
              "duet.mid: format 1, 480 ticks per quarter note, 2 tracks\n"
              "  track 1 \"Flute\", channel 1: 6 notes, keys 60 to 96, program 74 Flute (the default voice)\n"
              "  track 2, channel 2: 1 note, keys 48 to 48\n");
    EXPECT_EQ(folder_.names(), Names{"duet.mid"});
    // One track of two channels: a bass named by its program, and the drums
    // as drums whatever kit they choose.
    Track band;
    // Status bytes 0xC1 and 0xC9 address channels 2 and 10. The bass remains the default voice
    // although the drums have more notes, two against one.
    band.event(0, {0xC1, 33}).event(0, {0xC9, 24}).note(0, 40, 480, 1).note(0, 36, 240, 9).note(0, 38, 240, 9).end();
    folder_.write("band.mid", SmfBytes(0, 1, 96).track(band).bytes);
    EXPECT_EQ(runTonekit(folder_, {"import", "--list", "-q", "band.mid"}).out,
              "  track 1, channel 2: 1 note, keys 40 to 40, program 34 Electric Bass (finger) (the default voice)\n"
              "  track 1, channel 10: 2 notes, keys 36 to 38, drums\n");
    const TonekitRun bass = runTonekit(folder_, {"import", "--track", "2", "duet.mid"});
    EXPECT_EQ(bass.status, kExitNormal) << bass.err;
    const Bytes text = folder_.read("duet.mml");
    // Matching the line ends on both sides makes the whole note the only thing after T120 on its
    // line.
    EXPECT_NE(std::string(text.begin(), text.end()).find("\r\nT120 C1\r\n"), std::string::npos);
}

TEST_F(TonekitImport, WarningsHaveKindsAndFaultsTheirStatus) {
    Track long_;
    // 1100 quarter notes make 275 bars. At the default tempo of 120, 255 bars are 1020 quarters or
    // 510 s, the 8:30.00 of the warning. A 256th bar would need at least 1024 * 2 + 2 = 2050
    // bytes, one too many.
    for (int i = 0; i < 1100; ++i) long_.note(0, 60, 480);
    folder_.write("long.mid", SmfBytes(0, 1, 480).track(long_.end()).bytes);
    folder_.write("broken.mid", "MThd");
    folder_.write("song.txt", "");
    // A fault in one file does not stop the others: each is reported in the order given, and the
    // errors, not the warning, decide the status.
    const TonekitRun run = runTonekit(folder_, {"import", "-q", "long.mid", "broken.mid", "song.txt"});
    EXPECT_EQ(run.status, kExitRuntimeFailure);
    EXPECT_EQ(run.err,
              "long.mid: warning: the tune does not fit in 2049 bytes: cut after bar 255, at 8:30.00 of the file "
              "(--part 2 imports the next part) [tune-cut]\n"
              "broken.mid: error: the MIDI file's header is cut short (at byte 4)\n"
              "song.txt: error: not a MIDI file: the name must end in .mid\n");
    // The first run has already written long.mml, so these runs need -f; otherwise the refusal to
    // replace it would appear in err and change the status.
    EXPECT_EQ(runTonekit(folder_, {"import", "-f", "-q", "-w", "long.mid"}).err, "");
    EXPECT_EQ(runTonekit(folder_, {"import", "-f", "-q", "-Wno-tune-cut", "long.mid"}).err, "");
    EXPECT_EQ(runTonekit(folder_, {"import", "-f", "-q", "--strict", "long.mid"}).status, kExitSourceError);
    EXPECT_EQ(runTonekit(folder_, {"import", "-f", "-q", "--part", "2", "long.mid"}).status, kExitNormal);
}

TEST_F(TonekitImport, OptionsOutsideTheirRangesAreUsageErrors) {
    folder_.write("duet.mid", duet());
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } cases[] = {
        {{"--voice", "top"}, "--voice takes highest, lowest or first"},
        {{"--quantize", "5"},
         "--quantize takes auto, off or a note value that divides 192 (4, 8, 12, 16, 24, 32, "
         "48, 64, 96)"},
        {{"--part", "0"}, "--part takes a part number from 1"},
        {{"--channel", "17"}, "--channel takes a channel from 1 to 16"},
        {{"--transpose", "up"}, "--transpose takes auto or whole octaves from -10 to 10"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"import"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        arguments.push_back("duet.mid");
        const TonekitRun run = runTonekit(folder_, arguments);
        EXPECT_EQ(run.status, kExitRuntimeFailure);
        // Only the first line of the message is compared; if there is no line feed, find gives
        // npos and substr takes the whole text.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "tonekit: " + c.message);
    }
    // An option of import is refused by check. The comparison covers 30 characters, which end one
    // letter short of "--track".
    EXPECT_EQ(runTonekit(folder_, {"check", "--track", "1", "duet.mid"}).err.substr(0, 30),
              "tonekit: check takes no --trac");
    // No duet.mml has appeared, so a bad option stops the run before anything is written.
    EXPECT_EQ(folder_.names(), Names{"duet.mid"});
}

}  // namespace
}  // namespace tone

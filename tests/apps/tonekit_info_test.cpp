// tonekit info on a tune counted by hand, from its MML text and from its
// SND file.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/exit_status.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using Outcome = TonekitRun;

// T120 is row 120 (class 0, divisor 4: a unit of 1/16 s): C4 8 units, R8 4,
// D+8 4, C2. 24 (a continuation pair), 40 units or 2.5 s. T72 is row 72
// (class 1, divisor 9: 9/64 s): C16 1 unit, R1 24 (a continuation pair), 25
// units or 3.515625 s. The MIDI file: 2.5 s at 120, then 1/4 + 4 quarter
// notes at 72, 3.541667 s.
// Stream 0: 4 + 2 + 2 + 2 + 4 + 4 + 2 + 4 + 2 (end) = 26 bytes; stream 1
// has one pair per note or rest: 4 + 2 * 4 + 4 + 2 * 2 + 2 = 22.
constexpr std::string_view kTune = "T120 O4\r\nC4 R8 D+8 >C2. T72 C16 R1\r\n";

std::string textReport(const std::string& name) {
    return name +
           "\n"
           "  stream 0:      26 of 2049 bytes (1%)\n"
           "  stream 1:      22 of 2049 bytes (1%)\n"
           "  records:       8 (4 notes, 2 rests, 2 tempo changes)\n"
           "  tempo classes: 0, 1\n"
           "  lowest note:   O4C (MIDI note 84)\n"
           "  highest note:  O5C (MIDI note 96)\n"
           "  play time:     0:06.02 on the handheld, 0:06.04 in the MIDI file\n";
}

class TonekitInfo : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit_info"};
};

TEST_F(TonekitInfo, FiguresOfAHandCountedTune) {
    folder_.write("song.mml", kTune);
    ASSERT_EQ(runTonekit(folder_, {"mml2snd", "-q", "song.mml"}).status, kExitNormal);
    const Outcome text = runTonekit(folder_, {"info", "song.mml", "song.snd"});
    EXPECT_EQ(text.status, kExitNormal);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, textReport("song.mml") + "\n" + textReport("song.snd"));

    const Outcome json = runTonekit(folder_, {"info", "--json", "song.snd"});
    EXPECT_EQ(json.status, kExitNormal);
    EXPECT_EQ(json.out,
              "[\n"
              "  {\n"
              "    \"file\": \"song.snd\",\n"
              "    \"streams\": [{\"bytes\": 26, \"capacity\": 2049}, {\"bytes\": 22, \"capacity\": 2049}],\n"
              "    \"records\": 8,\n"
              "    \"notes\": 4,\n"
              "    \"rests\": 2,\n"
              "    \"tempoChanges\": 2,\n"
              "    \"tempoClasses\": [0, 1],\n"
              "    \"lowestNote\": {\"number\": 84, \"name\": \"O4C\"},\n"
              "    \"highestNote\": {\"number\": 96, \"name\": \"O5C\"},\n"
              "    \"handheldSeconds\": 6.016,\n"
              "    \"midiSeconds\": 6.042\n"
              "  }\n"
              "]\n");
}

// A tune of rests alone, with no tempo: no pitch range, and the handheld
// plays it at row 120 as the MIDI file does at its default.
TEST_F(TonekitInfo, NoNotesAndNoTempo) {
    folder_.write("rests.mml", "R1R4\r\n");
    const Outcome json = runTonekit(folder_, {"info", "--json", "rests.mml"});
    EXPECT_EQ(json.status, kExitNormal);
    EXPECT_NE(json.out.find("\"tempoChanges\": 0,\n    \"tempoClasses\": [0],\n    \"lowestNote\": null,\n    "
                            "\"highestNote\": null,\n    \"handheldSeconds\": 2.500,\n    \"midiSeconds\": 2.500\n"),
              std::string::npos)
        << json.out;
}

// The JSON stays valid UTF-8 whatever the file's name: control bytes and DEL
// escaped, and a name that is not UTF-8 shown with U+FFFD for each stray
// byte, its bytes kept in "fileBytes".
TEST_F(TonekitInfo, JsonOfAnyFileName) {
    struct Case {
        std::string name;
        std::string fields;
    };
    const Case cases[] = {
        {"tab\t\"q\".mml", "    \"file\": \"tab\\u0009\\\"q\\\".mml\",\n"},
        {"del\x7F.mml", "    \"file\": \"del\\u007f.mml\",\n"},
        {"\xE9t\xE9.mml",
         "    \"file\": \"\\ufffdt\\ufffd.mml\",\n"
         "    \"fileBytes\": \"e974e92e6d6d6c\",\n"},
        {"\x83\x65\x83\x93\x83\x56.mml",  // CP932
         "    \"file\": \"\\ufffde\\ufffd\\ufffd\\ufffdV.mml\",\n"
         "    \"fileBytes\": \"8365839383562e6d6d6c\",\n"},
        {"\xE3\x81\x82.mml", "    \"file\": \"\xE3\x81\x82.mml\",\n"},  // UTF-8 as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        folder_.write(c.name, "R1\r\n");
        const Outcome json = runTonekit(folder_, {"info", "--json", c.name});
        EXPECT_EQ(json.status, kExitNormal);
        EXPECT_TRUE(json.out.starts_with("[\n  {\n" + c.fields + "    \"streams\": ")) << json.out;
    }
}

TEST_F(TonekitInfo, AFileThatCannotBeConvertedIsReportedAsByTheConverters) {
    folder_.write("good.mml", kTune);
    folder_.write("bad.mml", "C\r\nO7\r\n");
    const Outcome outcome = runTonekit(folder_, {"info", "bad.mml", "good.mml"});
    EXPECT_EQ(outcome.status, kExitSourceError);
    EXPECT_EQ(outcome.err, "bad.mml:2:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]\n");
    EXPECT_EQ(outcome.out, textReport("good.mml"));
}

}  // namespace
}  // namespace tone

// tonekit check: the steps of a conversion in memory, the notes for the
// usual causes of error 1 and the warnings where the handheld plays
// something other than what is written. Nothing is ever written.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/exit_status.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using Outcome = TonekitRun;
using Names = std::set<std::string>;

const std::string kIllegal = "error: 不正な文字が見つかりました";

class TonekitCheck : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit_check"};
};

// Each usual cause on the smallest file that shows it, and a plain illegal
// character, which has no note.
TEST_F(TonekitCheck, NotesNameTheUsualCausesOfAnIllegalCharacter) {
    const std::string lf =
        "the file's lines end in LF alone; tonewright ends a line at CR: save it with CR LF "
        "line ends, or run tonekit normalize";
    const std::string bom =
        "the file begins with a UTF-8 byte-order mark, which tonewright does not skip: save it "
        "without one, or run tonekit normalize";
    const std::string utf8 =
        "UTF-8 text outside a comment: the file was saved as UTF-8, not in the Japanese code "
        "page (CP932); outside comments tonewright reads only its ASCII commands";
    const std::string tab =
        "a tab: tonewright reads only spaces between commands: replace it with a space, or run "
        "tonekit normalize";
    const std::string comment = "a comment starts at the beginning of a line: move it onto a line of its own";
    const auto fullWidth = [](std::string shown, char ascii) {
        return "'" + shown +
               "' is the full-width form that an input method types; tonewright reads only the "
               "ASCII '" +
               std::string(1, ascii) + "'";
    };
    struct Case {
        std::string text;
        std::string place;
        std::string shownByte;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {"T120\nC\r\n", "1:5", "\\x0A", {lf}},
        {"\xEF\xBB\xBF"
         "C\r\n",
         "1:1",
         "\\xEF",
         {bom}},
        {";\xE3\x81\x82 UTF-8 in a comment is read past\r\nC\xE3\x81\x82\r\n", "2:2", "\\xE3", {utf8}},
        {"C\tD\r\n", "1:2", "\\x09", {tab}},
        {"CD\xEF\xBC\xA5\r\n", "1:3", "\\xEF", {utf8, fullWidth("Ｅ", 'E')}},  // UTF-8 of U+FF25
        {"O4C\x82\x50\r\n", "1:4", "\\x82", {fullWidth("１", '1')}},           // CP932 of U+FF11
        {"C\x81\x40\r\n", "1:2", "\\x81", {fullWidth("　", ' ')}},             // the ideographic space
        {"CDE ; other dialects end a line in a comment\r\n", "1:5", ";", {comment}},
        {"C!\r\n", "1:2", "!", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place + " " + c.shownByte);
        folder_.write("song.mml", c.text);
        const Outcome outcome = runTonekit(folder_, {"check", "song.mml"});
        EXPECT_EQ(outcome.status, kExitSourceError);
        EXPECT_EQ(outcome.out, "");
        std::string expected = "song.mml:" + c.place + ": " + kIllegal + "[" + c.shownByte + "] [error 1]\n";
        for (const std::string& note : c.notes) expected += "song.mml:" + c.place + ": note: " + note + "\n";
        EXPECT_EQ(outcome.err, expected);
        // mml2snd says the same.
        EXPECT_EQ(runTonekit(folder_, {"mml2snd", "song.mml"}).err, expected);
    }
    EXPECT_EQ(folder_.names(), Names{"song.mml"});
}

// Every kind of warning at its place: a tempo off the table; a length that
// its class plays as long as other lengths, once per class at its first
// place; the difference in play time.
TEST_F(TonekitCheck, WarningsWhereTheHandheldPlaysOtherwise) {
    folder_.write("song.mml", "T100 O4\r\nC48C32R48 T108 C16 C8\r\nC48\r\n");
    folder_.write("time.mml", "T100 C1C1C1C1\r\n");
    const Outcome outcome = runTonekit(folder_, {"check", "song.mml", "time.mml"});
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.err,
              "song.mml:1:1: warning: T100: the handheld plays 96, the MIDI file 100 [tempo-row]\n"
              "song.mml:2:1: warning: length 48 in tempo class 0: the handheld plays it as 1 unit, as long as 32 "
              "and 24 [same-units]\n"
              "song.mml:2:4: warning: length 32 in tempo class 0: the handheld plays it as 1 unit, as long as 48 "
              "and 24 [same-units]\n"
              "song.mml:2:16: warning: length 16 in tempo class 1: the handheld plays it as 1 unit, as long as 48, "
              "32 and 24 [same-units]\n"
              "song.mml:2:20: warning: length 8 in tempo class 1: the handheld plays it as 3 units, as long as "
              "16.. [same-units]\n"
              "song.mml:3:1: warning: length 48 in tempo class 1: the handheld plays it as 1 unit, as long as 32, "
              "24 and 16 [same-units]\n"
              // 128 units of 5/64 s against 16 quarter notes at 100.
              "time.mml:1:1: warning: T100: the handheld plays 96, the MIDI file 100 [tempo-row]\n"
              "time.mml: warning: the handheld plays the tune in 0:10.00, the MIDI file in 0:09.60 [play-time]\n");
    EXPECT_EQ(outcome.out,
              "song.mml: stream 0: 22 of 2049 bytes (1%), stream 1: 22 of 2049 bytes (1%)\n"
              "time.mml: stream 0: 22 of 2049 bytes (1%), stream 1: 14 of 2049 bytes (0%)\n");

    // -Wno-KIND silences its kind alone; --strict counts what is left.
    const std::string tempoRow = "time.mml:1:1: warning: T100: the handheld plays 96, the MIDI file 100 [tempo-row]\n";
    const std::string playTime =
        "time.mml: warning: the handheld plays the tune in 0:10.00, the MIDI file in 0:09.60 [play-time]\n";
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"--strict"}, kExitSourceError, tempoRow + playTime},
        {{"-w"}, kExitNormal, ""},
        {{"-q", "--no-warnings"}, kExitNormal, ""},
        {{"-Wno-tempo-row"}, kExitNormal, playTime},
        {{"-Wno-play-time", "-Wno-same-units"}, kExitNormal, tempoRow},
        {{"--strict", "-Wno-tempo-row", "-Wno-play-time"}, kExitNormal, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.back());
        std::vector<std::string> arguments = {"check", "time.mml"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome run = runTonekit(folder_, arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(folder_.names(), (Names{"song.mml", "time.mml"}));
}

// With LF line ends a comment line runs on to the first CR: the tune below
// it converts to nothing, without an error. The warning says why.
TEST_F(TonekitCheck, ACommentThatRunsOnOverLfLinesIsWarnedOf) {
    folder_.write("song.mml", "T120 C\r\n; the melody\nC D E\nF G\r\nA\r\n");
    const Outcome outcome = runTonekit(folder_, {"check", "song.mml"});
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.err,
              "song.mml:2:13: warning: a line feed without CR does not end the line: this comment runs on to the "
              "next CR, over the lines after it; save the file with CR LF line ends, or run tonekit normalize "
              "[lf-comment]\n");
    // T120, C and A: the lines between are part of the comment.
    EXPECT_EQ(outcome.out, "song.mml: stream 0: 10 of 2049 bytes (0%), stream 1: 10 of 2049 bytes (0%)\n");
}

// mml2snd warns as check does: a first tune with LF line ends that opens
// with a comment converts to no record at all, and says why. -w silences the
// warning, --strict counts it as a fault of the source (the files are
// written all the same).
TEST_F(TonekitCheck, Mml2sndWarnsAsCheckDoes) {
    folder_.write("cm.mml", "; my tune\nT120 O2 L4\nCDEF\n");
    const std::string warned =
        "cm.mml:1:10: warning: a line feed without CR does not end the line: this comment runs on to the next CR, "
        "over the lines after it; save the file with CR LF line ends, or run tonekit normalize [lf-comment]\n";
    EXPECT_EQ(runTonekit(folder_, {"check", "-q", "cm.mml"}).err, warned);
    const Outcome converted = runTonekit(folder_, {"mml2snd", "cm.mml"});
    EXPECT_EQ(converted.status, kExitNormal);
    EXPECT_EQ(converted.out, "cm.mml -> cm.snd, cm.mid\n");
    EXPECT_EQ(converted.err, warned);
    EXPECT_EQ(runTonekit(folder_, {"mml2snd", "-q", "-w", "cm.mml"}).err, "");
    EXPECT_EQ(runTonekit(folder_, {"mml2snd", "-q", "-Wno-lf-comment", "cm.mml"}).err, "");
    const Outcome strict = runTonekit(folder_, {"mml2snd", "-q", "--strict", "cm.mml"});
    EXPECT_EQ(strict.status, kExitSourceError);
    EXPECT_EQ(strict.err, warned);
    EXPECT_EQ(folder_.names(), (Names{"cm.mid", "cm.mml", "cm.snd"}));
}

// 925 notes fill 1852 of a stream's 2049 bytes; 900 notes 1802 (87 %).
TEST_F(TonekitCheck, AStreamNinetyPercentFullIsWarnedOf) {
    folder_.write("full.mml", std::string(925, 'C') + "\r\n");
    folder_.write("roomy.mml", std::string(900, 'C') + "\r\n");
    const std::string warned =
        "full.mml: warning: stream 0 is 90% full (1852 of 2049 bytes) [stream-full]\n"
        "full.mml: warning: stream 1 is 90% full (1852 of 2049 bytes) [stream-full]\n";
    const Outcome checked = runTonekit(folder_, {"check", "-q", "full.mml", "roomy.mml"});
    EXPECT_EQ(checked.status, kExitNormal);
    EXPECT_EQ(checked.out, "");
    EXPECT_EQ(checked.err, warned);
    const Outcome converted = runTonekit(folder_, {"mml2snd", "-q", "full.mml", "roomy.mml"});
    EXPECT_EQ(converted.status, kExitNormal);
    EXPECT_EQ(converted.err, warned);
    EXPECT_EQ(runTonekit(folder_, {"mml2snd", "-q", "-w", "full.mml"}).err, "");
    EXPECT_EQ(runTonekit(folder_, {"mml2snd", "-q", "-Wno-stream-full", "full.mml"}).err, "");
}

// An SND file goes through snd2mml's steps: the same errors, and no MML file
// is left, not even the partial one.
TEST_F(TonekitCheck, AnSndFileByItsExtension) {
    folder_.write("song.mml", "T120 O4 C4R4D+8>C2.\r\n");
    ASSERT_EQ(runTonekit(folder_, {"mml2snd", "-q", "song.mml"}).status, kExitNormal);
    std::filesystem::rename(folder_.path("song.snd"), folder_.path("tune.snd"));
    folder_.write("bad.snd", std::string(1, '\0'));
    folder_.write("empty.snd", "");
    const Outcome outcome = runTonekit(folder_, {"check", "tune.snd", "bad.snd", "empty.snd", "song.txt"});
    EXPECT_EQ(outcome.status, kExitRuntimeFailure);
    EXPECT_EQ(outcome.out, "tune.snd: stream 0: 16 of 2049 bytes (0%), stream 1: 14 of 2049 bytes (0%)\n");
    EXPECT_EQ(outcome.err,
              "bad.snd: error: 不正なファイルです[0] (前: 0, 後: 0) [error 1]\n"
              "empty.snd: error: the source is empty (0 bytes)\n"
              "song.txt: error: neither an MML nor an SND file: the name must end in .mml or .snd\n");
    EXPECT_EQ(folder_.names(), (Names{"bad.snd", "empty.snd", "song.mid", "song.mml", "tune.snd"}));
}

}  // namespace
}  // namespace tone

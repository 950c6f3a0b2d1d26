// tonekit check --json and check -: the diagnostics as JSON, read back with
// an independent parser and saying what the lines say; and the text of an
// editor's buffer on standard input, checked under the name --stdin-name
// gives it.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "shell/exit_status.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using Json = nlohmann::json;
using Names = std::set<std::string>;

// The lines that check prints for a JSON diagnostic: its own and its notes'.
std::string linesOf(const Json& d) {
    std::string line = d.at("file").get<std::string>();
    if (!d.at("line").is_null())
        line += ":" + std::to_string(d.at("line").get<int>()) + ":" + std::to_string(d.at("column").get<int>());
    line += ": " + d.at("severity").get<std::string>() + ": " + d.at("text").get<std::string>();
    if (d.contains("number") && !d.at("number").is_null())
        line += " [error " + std::to_string(d.at("number").get<int>()) + "]";
    if (d.contains("kind") && !d.at("kind").is_null()) line += " [" + d.at("kind").get<std::string>() + "]";
    line += "\n";
    if (d.contains("notes"))
        for (const Json& note : d.at("notes")) line += linesOf(note);
    return line;
}

std::optional<int> intOrNull(const Json& value) {
    return value.is_null() ? std::nullopt : std::optional(value.get<int>());
}

class TonekitCheckJson : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit_check_json"};
};

// Every kind of diagnostic of a batch: warnings at a place and about the
// whole tune, an error with its note, an SND error, a run-time failure and
// a name of no kind. The JSON holds the same diagnostics as the lines, in
// the same order, with the same texts, and the status is the same.
TEST_F(TonekitCheckJson, SaysWhatTheLinesSayWithPlacesEndsNumbersAndKinds) {
    folder_.write("time.mml", "T100 C1C1C1C1\r\n");
    folder_.write("units.mml", "T120\r\nC48^48 D\r\n");
    folder_.write("comment.mml", "; my tune\nT120 C\r\n");
    folder_.write("lf.mml", "T120 C\nD\r\n");
    folder_.write("bad.snd", std::string(1, '\0'));
    const std::vector<std::string> files = {"time.mml", "units.mml",   "comment.mml", "lf.mml",
                                            "bad.snd",  "missing.mml", "song.txt"};
    std::vector<std::string> withJson = {"check", "--json"}, plain = {"check", "-q"};
    withJson.insert(withJson.end(), files.begin(), files.end());
    plain.insert(plain.end(), files.begin(), files.end());
    const TonekitRun lines = runTonekit(folder_, plain);
    const TonekitRun json = runTonekit(folder_, withJson);
    EXPECT_EQ(json.status, lines.status);
    EXPECT_EQ(json.status, kExitRuntimeFailure);
    EXPECT_EQ(json.err, "");
    const Json parsed = Json::parse(json.out);
    ASSERT_TRUE(parsed.is_array());
    std::string said;
    for (const Json& d : parsed) said += linesOf(d);
    EXPECT_EQ(said, lines.err);

    struct Expected {
        const char* file;
        std::optional<int> line, column, endColumn;
        const char* severity;
        std::optional<int> number;
        const char* kind;  // nullptr for null
        std::size_t notes;
    };
    const Expected expected[] = {
        {"time.mml", 1, 1, 5, "warning", {}, "tempo-row", 0},  // T100
        {"time.mml", {}, {}, {}, "warning", {}, "play-time", 0},
        {"units.mml", 2, 1, 7, "warning", {}, "same-units", 0},  // C48^48, a 24th
        {"comment.mml", 1, 10, 11, "warning", {}, "lf-comment", 0},
        {"lf.mml", 1, 7, 8, "error", 1, nullptr, 1},  // the line feed itself
        {"bad.snd", {}, {}, {}, "error", 1, nullptr, 0},
        {"missing.mml", {}, {}, {}, "error", {}, nullptr, 0},
        {"song.txt", {}, {}, {}, "error", {}, nullptr, 0},
    };
    ASSERT_EQ(parsed.size(), std::size(expected));
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        const Json& d = parsed[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(std::string(e.file) + " " + std::to_string(i));
        EXPECT_EQ(d.at("file"), e.file);
        EXPECT_EQ(intOrNull(d.at("line")), e.line);
        EXPECT_EQ(intOrNull(d.at("column")), e.column);
        EXPECT_EQ(intOrNull(d.at("endColumn")), e.endColumn);
        EXPECT_EQ(d.at("severity"), e.severity);
        EXPECT_EQ(intOrNull(d.at("number")), e.number);
        EXPECT_EQ(d.at("kind").is_null() ? "" : d.at("kind").get<std::string>(), e.kind ? e.kind : "");
        EXPECT_EQ(d.at("notes").size(), e.notes);
    }
    // A note is a child at the error's place, with no number, kind or notes.
    const Json& note = parsed[4].at("notes")[0];
    EXPECT_EQ(note.at("severity"), "note");
    EXPECT_EQ(note.at("line"), 1);
    EXPECT_EQ(note.at("column"), 7);
    EXPECT_FALSE(note.contains("number") || note.contains("kind") || note.contains("notes"));

    // -w and -Wno-KIND leave out what they leave out of the lines.
    EXPECT_EQ(runTonekit(folder_, {"check", "--json", "-w", "time.mml"}).out, "[]\n");
    const Json silenced = Json::parse(runTonekit(folder_, {"check", "--json", "-Wno-play-time", "time.mml"}).out);
    ASSERT_EQ(silenced.size(), 1u);
    EXPECT_EQ(silenced[0].at("kind"), "tempo-row");
    EXPECT_EQ(runTonekit(folder_, {"check", "--json", "--strict", "time.mml"}).status, kExitSourceError);
    EXPECT_EQ(folder_.names(), (Names{"bad.snd", "comment.mml", "lf.mml", "time.mml", "units.mml"}));
}

// A name need not be UTF-8, nor free of quotes and control bytes: the JSON
// stays valid UTF-8, with every byte of the name in fileBytes.
TEST_F(TonekitCheckJson, AnyNameGivesValidJson) {
    const TonekitRun run =
        runTonekitOn(folder_, std::string(1, '\0'), {"check", "--json", "-", "--stdin-name", "b\xE9\"\x7F.snd"});
    EXPECT_EQ(run.status, kExitSourceError);
    const Json parsed = Json::parse(run.out);
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0].at("file"), "b\xEF\xBF\xBD\"\x7F.snd");
    EXPECT_EQ(parsed[0].at("fileBytes"), "62e9227f2e736e64");
    EXPECT_EQ(parsed[0].at("text"), "不正なファイルです[0] (前: 0, 後: 0)");
    EXPECT_NE(run.out.find("\\u007f"), std::string::npos);  // DEL escaped, not raw
}

// "-" is the text on standard input, under the name --stdin-name gives it
// (whose extension says MML or SND; MML and "<stdin>" without one). The
// named file itself is not read, and nothing is written.
TEST_F(TonekitCheckJson, StandardInputIsCheckedUnderItsStdinName) {
    folder_.write("song.mml", "O9\r\n");  // the file on disk, not the buffer
    const std::string lfNote =
        "note: the file's lines end in LF alone; tonewright ends a line at CR: save it with CR LF line ends, or "
        "run tonekit normalize\n";
    // A tune of 16 MiB exactly: a note and lines of comment.
    std::string atMost = "C\r\n";
    while (atMost.size() < (std::size_t{16} << 20)) atMost += ";" + std::string(1021, 'x') + "\r\n";
    atMost.resize(std::size_t{16} << 20);
    atMost.replace(atMost.size() - 2, 2, "\r\n");
    const std::string tooLargeText =
        "more than 16 MiB (16,777,216 bytes) on standard input, the most check - reads: check the file by its name";
    const std::string tooLarge =
        "[\n  {\"file\": \"<stdin>\", \"line\": null, \"column\": null, \"endColumn\": null, "
        "\"severity\": \"error\", \"number\": null, \"kind\": null, \"text\": \"" +
        tooLargeText + "\", \"notes\": []}";
    struct Case {
        std::string input;
        std::vector<std::string> arguments;
        int status;
        std::string out;
        std::string err;
    };
    const Case cases[] = {
        {"T120 C D\r\n",
         {"check", "-", "--stdin-name", "song.mml"},
         kExitNormal,
         "song.mml: stream 0: 10 of 2049 bytes (0%), stream 1: 10 of 2049 bytes (0%)\n",
         ""},
        {"T120 C\nD\r\n",
         {"check", "-q", "-"},
         kExitSourceError,
         "",
         "<stdin>:1:7: error: 不正な文字が見つかりました[\\x0A] [error 1]\n<stdin>:1:7: " + lfNote},
        {std::string(1, '\0'),
         {"check", "--stdin-name=tune.snd", "-"},
         kExitSourceError,
         "",
         "tune.snd: error: 不正なファイルです[0] (前: 0, 後: 0) [error 1]\n"},
        {"", {"check", "-"}, kExitRuntimeFailure, "", "<stdin>: error: the source is empty (0 bytes)\n"},
        // Up to 16 MiB is read; one byte more is refused, not held.
        {atMost, {"check", "-q", "-"}, kExitNormal, "", ""},
        {atMost + ";", {"check", "--json", "-q", "-"}, kExitRuntimeFailure, tooLarge + "\n]\n", ""},
        {atMost + ";", {"check", "-q", "-"}, kExitRuntimeFailure, "", "<stdin>: error: " + tooLargeText + "\n"},
        {"C\r\n",
         {"check", "-", "--stdin-name", "song.txt"},
         kExitRuntimeFailure,
         "",
         "song.txt: error: neither an MML nor an SND file: the name must end in .mml or .snd\n"},
        // Beside files, in the order given.
        {"O7\r\n",
         {"check", "-q", "song.mml", "-", "--stdin-name", "buffer.mml"},
         kExitSourceError,
         "",
         "song.mml:1:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 9 [error 3]\n"
         "buffer.mml:1:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const TonekitRun run = runTonekitOn(folder_, c.input, c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
    EXPECT_EQ(folder_.names(), Names{"song.mml"});
}

}  // namespace
}  // namespace tone

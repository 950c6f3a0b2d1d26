// tonekit.exe under Wine and tonekit on Linux, each over its own copy of the
// same sources: the examples, the fuzzers' seed corpus (every MML and SND
// error among them) and a generated batch of tunes, converted both ways,
// checked, described, verified and normalized, and their MIDI files
// imported. Every file each leaves behind, every line each prints (notes and
// warnings included) and each exit status are the same.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "fuzz/tune_generator.h"

namespace tone::test {
namespace {

namespace fs = std::filesystem;

constexpr int kGeneratedTunes = 200;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every file of a folder tree by its relative name.
std::map<std::string, std::string> contentsOf(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = readFile(entry.path());
    return files;
}

// Windows programs end their printed lines with CR LF.
std::string withLinuxLineEnds(std::string text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lines += text[i];
    return lines;
}

struct ToolRun {
    int status = -1;
    std::string out, err;
};

// One tonekit call in `folder` on the names given, relative to it, so that
// both programs see and print the same names.
ToolRun runIn(const fs::path& folder, const std::string& program, const std::string& command,
              const std::vector<std::string>& names) {
    std::string line = "cd '" + folder.string() + "' && " + program + " " + command;
    for (const std::string& name : names) line += " '" + name + "'";
    line += " >.out 2>.err";
    const int status = std::system(line.c_str());
    ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(folder / ".out"), readFile(folder / ".err")};
    fs::remove(folder / ".out");
    fs::remove(folder / ".err");
    return run;
}

class SameBytesOnWindows : public ::testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("TONE_WINDOWS_TONEKIT");
        if (!exe || !*exe) GTEST_SKIP() << "TONE_WINDOWS_TONEKIT names no tonekit.exe";
        windows_ = "wine '" + std::string(exe) + "'";
        root_ = fs::temp_directory_path() / ("same_bytes_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        for (const char* side : {"linux", "windows"})
            for (const char* kind : {"mml", "snd", "mid"}) fs::create_directories(root_ / side / kind);
    }
    void TearDown() override {
        if (!root_.empty()) fs::remove_all(root_);
    }

    // The same bytes into both sides' folder `kind`.
    void add(const std::string& kind, const std::string& name, const std::string& bytes) {
        for (const char* side : {"linux", "windows"}) writeFile(root_ / side / kind / name, bytes);
    }

    void expectSameRun(const std::string& command, const std::string& kind, const std::vector<std::string>& names) {
        const ToolRun onLinux = runIn(root_ / "linux" / kind, TONEKIT_PATH, command, names);
        const ToolRun onWindows = runIn(root_ / "windows" / kind, windows_, command, names);
        EXPECT_EQ(onWindows.status, onLinux.status) << command;
        EXPECT_EQ(withLinuxLineEnds(onWindows.out), onLinux.out) << command;
        EXPECT_EQ(withLinuxLineEnds(onWindows.err), onLinux.err) << command;
    }

    std::string windows_;
    fs::path root_;
};

TEST_F(SameBytesOnWindows, ExamplesCorpusAndAGeneratedBatchBothWays) {
    std::vector<std::string> mmlNames, sndNames;
    const auto addFolder = [&](const fs::path& folder, const std::string& kind, const std::string& prefix) {
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path path = entry.path();
            if (path.filename().string().starts_with(".")) continue;
            if (!path.has_extension() || path.extension() == "." + kind) {
                const std::string name = prefix + path.stem().string() + "." + kind;
                add(kind, name, readFile(path));
                (kind == "mml" ? mmlNames : sndNames).push_back(name);
            }
        }
    };
    addFolder(TONE_EXAMPLES, "mml", "example_");
    addFolder(TONE_EXAMPLES, "snd", "example_");
    addFolder(fs::path(TONE_FUZZ_CORPUS) / "mml", "mml", "corpus_");
    addFolder(fs::path(TONE_FUZZ_CORPUS) / "snd", "snd", "corpus_");
    SeededChoices choices(13);
    for (int i = 0; i < kGeneratedTunes; ++i) {
        const std::string name = "tune_" + std::to_string(i) + ".mml";
        add("mml", name, generateTune(choices));
        mmlNames.push_back(name);
    }
    ASSERT_GT(sndNames.size(), 30u);

    expectSameRun("mml2snd", "mml", mmlNames);
    // The generated tunes' SND files, as Linux wrote them, go back the other way.
    for (int i = 0; i < kGeneratedTunes; ++i) {
        const std::string name = "tune_" + std::to_string(i) + ".snd";
        if (!fs::exists(root_ / "linux" / "mml" / name)) continue;  // a tune too long for its streams
        add("snd", name, readFile(root_ / "linux" / "mml" / name));
        sndNames.push_back(name);
    }
    expectSameRun("snd2mml", "snd", sndNames);
    // The MIDI files of the generated tunes and the import's corpus, imported.
    std::vector<std::string> midiNames;
    for (int i = 0; i < kGeneratedTunes; ++i) {
        const std::string name = "tune_" + std::to_string(i) + ".mid";
        if (!fs::exists(root_ / "linux" / "mml" / name)) continue;
        add("mid", name, readFile(root_ / "linux" / "mml" / name));
        midiNames.push_back(name);
    }
    for (const auto& entry : fs::directory_iterator(fs::path(TONE_FUZZ_CORPUS) / "import")) {
        const std::string name = "corpus_" + entry.path().filename().string() + ".mid";
        add("mid", name, readFile(entry.path()));
        midiNames.push_back(name);
    }
    expectSameRun("import --list", "mid", midiNames);
    expectSameRun("import", "mid", midiNames);

    // The commands that read their files (both kinds at once) and the one
    // that rewrites MML files, whose results the comparison below covers.
    std::vector<std::string> bothKinds;
    for (const std::string& name : mmlNames) bothKinds.push_back("mml/" + name);
    for (const std::string& name : sndNames) bothKinds.push_back("snd/" + name);
    for (const char* command : {"check", "check --strict", "info", "info --json", "verify"})
        expectSameRun(command, ".", bothKinds);
    expectSameRun("normalize --check", "mml", mmlNames);
    expectSameRun("normalize", "mml", mmlNames);

    const auto linuxFiles = contentsOf(root_ / "linux");
    const auto windowsFiles = contentsOf(root_ / "windows");
    ASSERT_EQ(windowsFiles.size(), linuxFiles.size());
    for (const auto& [name, bytes] : linuxFiles) {
        SCOPED_TRACE(name);
        const auto found = windowsFiles.find(name);
        ASSERT_NE(found, windowsFiles.end());
        EXPECT_TRUE(found->second == bytes) << "the Windows build wrote other bytes";
    }
}

// A tune added to a folder converted before, then the folder converted
// again: the outputs that exist are replaced and the new ones made, as on
// Linux. (Identified by the C runtime's inode number, 0 for every file on
// Windows, each existing output was taken for the one written before it.)
TEST_F(SameBytesOnWindows, ABatchOfNewAndExistingOutputsConvertsEveryFile) {
    const std::string scale = readFile(fs::path(TONE_EXAMPLES) / "scale.mml");
    const std::string ode = readFile(fs::path(TONE_EXAMPLES) / "ode_to_joy.mml");
    std::vector<std::string> later, all;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "t" + std::to_string(i) + ".mml";
        add("mml", name, i % 2 ? scale : ode);
        all.push_back(name);
        if (i >= 3) later.push_back(name);
    }
    expectSameRun("mml2snd", "mml", later);
    expectSameRun("mml2snd", "mml", all);
    // (-w: the examples' warnings are not what this is about.)
    const ToolRun again = runIn(root_ / "windows" / "mml", windows_, "mml2snd -w", all);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.err, "");
    const auto linuxFiles = contentsOf(root_ / "linux");
    EXPECT_EQ(contentsOf(root_ / "windows"), linuxFiles);
    EXPECT_EQ(linuxFiles.size(), 18u);
}

// normalize turns UTF-8 into the same code page bytes on both: the JIS forms
// that have full-width or ASCII bytes in CP932, characters with two codes
// (the first is written), and those Windows' table has but CP932 text has not.
TEST_F(SameBytesOnWindows, NormalizeWritesTheSameCodePageBytes) {
    const std::vector<std::string> characters = {"\u00A2", "\u00A3", "\u00A5", "\u00AC", "\u2014", "\u2016",
                                                 "\u203E", "\u2212", "\u301C", "\uFF5E", "\u2170", "\u2252",
                                                 "\u3042", "\u00A6", "\u0080", "\uF8F0", "\uF8F3"};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        names.push_back("c" + std::to_string(i) + ".mml");
        add("mml", names.back(), "; " + characters[i] + "\nT120 O2 C4\n");
    }
    expectSameRun("normalize", "mml", names);
    for (const std::string& name : names)
        EXPECT_EQ(readFile(root_ / "windows" / "mml" / name), readFile(root_ / "linux" / "mml" / name)) << name;
}

// Names beyond ASCII, one that CP932 has no form for among them: each file
// opens, its outputs are made beside it under its own name, and the names
// are printed in UTF-8 (in the lines of an error too).
TEST_F(SameBytesOnWindows, NamesBeyondAsciiOpenAndPrintAsOnLinux) {
    const std::string scale = readFile(fs::path(TONE_EXAMPLES) / "scale.mml");
    add("mml", "\u66F2.mml", scale);                 // 曲
    add("mml", "\uACE1.mml", scale);                 // 곡
    add("mml", "\u58CA\u308C.mml", "T120 O2 C4\n");  // 壊れ: LF alone, an error
    const std::vector<std::string> names = {"\u66F2.mml", "\uACE1.mml", "\u58CA\u308C.mml"};
    expectSameRun("mml2snd", "mml", names);
    expectSameRun("check", "mml", names);
    for (const char* name : {"\u66F2.snd", "\u66F2.mid", "\uACE1.snd", "\uACE1.mid"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(root_ / "windows" / "mml" / name));
        EXPECT_TRUE(readFile(root_ / "windows" / "mml" / name) == readFile(root_ / "linux" / "mml" / name));
    }
    EXPECT_EQ(contentsOf(root_ / "windows").size(), contentsOf(root_ / "linux").size());
}

// check - reads its text from standard input byte for byte, as an editor
// hands over its buffer: CR LF stays two bytes (line 2 keeps its number)
// and a 0x1A is a byte of the text like any other, with more text after it.
TEST_F(SameBytesOnWindows, CheckReadsStandardInputAsBytes) {
    add("mml", "buffer.mml", std::string("T120 C\r\nT100 D\r\n\x1A") + "E\r\n");
    expectSameRun("check --json - --stdin-name song.mml < buffer.mml", "mml", {});
    expectSameRun("check - < buffer.mml", "mml", {});
}

// The command line is read by the same options on both: each usage error
// gives the same lines and status 2.
TEST_F(SameBytesOnWindows, UsageErrorsAreTheSame) {
    add("mml", "scale.mml", readFile(fs::path(TONE_EXAMPLES) / "scale.mml"));
    for (const char* command : {"", "frob scale.mml", "info", "mml2snd --bogus scale.mml", "mml2snd -o",
                                "play scale.mml scale.mml", "info --js scale.mml", "check --strict --device scale.mml"})
        expectSameRun(command, "mml", {});
}

// What tonekit.exe has no way to do it says, as a usage error.
TEST_F(SameBytesOnWindows, RenderAndWatchSayTheyAreNotAvailable) {
    add("mml", "scale.mml", readFile(fs::path(TONE_EXAMPLES) / "scale.mml"));
    for (const char* command : {"render", "watch"}) {
        const ToolRun run = runIn(root_ / "windows" / "mml", windows_, command, {"scale.mml"});
        EXPECT_EQ(run.status, 2) << command;
        EXPECT_EQ(withLinuxLineEnds(run.err), "tonekit: " + std::string(command) + " is not available on Windows\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_FALSE(fs::exists(root_ / "windows" / "mml" / "scale.wav"));
}

// Without a MIDI output (as on these machines) the sequencer takes the play
// command and stays at the start: tonekit.exe ends all the same, saying why.
TEST_F(SameBytesOnWindows, PlayEndsAndSaysWhyWhenThePieceCannotBeHeard) {
    add("mml", "scale.mml", readFile(fs::path(TONE_EXAMPLES) / "scale.mml"));
    const fs::path folder = root_ / "windows" / "mml";
    ASSERT_EQ(runIn(folder, windows_, "mml2snd", {"scale.mml"}).status, 0);
    const auto started = std::chrono::steady_clock::now();
    const ToolRun played = runIn(folder, "timeout 60 " + windows_, "play", {"scale.mid"});
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    if (played.status != 0) {
        EXPECT_EQ(played.status, 2);
        // (Wine's sound driver may print its own complaints before it.)
        const std::string err = "\n" + withLinuxLineEnds(played.err);
        EXPECT_NE(err.find("\nscale.mid: error: cannot play: "), std::string::npos) << played.err;
    }
}

}  // namespace
}  // namespace tone::test

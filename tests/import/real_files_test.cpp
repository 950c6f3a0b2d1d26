// MIDI files that no one here wrote: the ABC tunes among the examples of
// Debian's abcmidi package, each tune made into a MIDI file by abc2midi
// (several voices, chords, drums, triplets, ornaments), and, where Debian's
// lilypond is installed, MIDI files of its own writer: its scale score, and
// some of the same tunes made into its scores by its abc2ly (one voice of
// many notes, its own tick rate, track layout and loudness). Each imports
// into text that converts; the measure of each is printed: the share of the
// voice's onsets that the handheld plays within one grid step of the file's,
// and the largest onset error in milliseconds. The files are made in the
// test from the installed packages; none is kept here.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "report/import_run.h"
#include "tests/support/temp_folder.h"

namespace tone::test {
namespace {

const std::filesystem::path kExamples = "/usr/share/doc/abcmidi/examples";

bool have(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The files of a folder whose names end in `extension`, in the order of their names.
std::vector<std::filesystem::path> filesOf(const std::filesystem::path& folder, const char* extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Imports each file, proves the text converts and prints its measure.
void importEach(const std::vector<std::filesystem::path>& files) {
    std::printf("%-18s %6s %8s %10s  %s\n", "file", "notes", "on grid", "largest", "voice");
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
        const ImportRun run = runImport(bytes, {});
        ASSERT_FALSE(run.fault) << run.fault->text;
        EXPECT_TRUE(run.tune.accepted()) << run.import.mml;
        const auto& figures = run.import.figures;
        std::printf("%-18s %6d %7.1f%% %7.0f ms  %s\n", path.filename().string().c_str(), figures.notesKept,
                    100 * figures.shareOnGrid, figures.largestShiftMs, figures.voice.c_str());
        // Most onsets where the file has them; none more than a quarter
        // note at 120 per minute away.
        EXPECT_GE(figures.shareOnGrid, 0.9);
        EXPECT_LT(figures.largestShiftMs, 500.0);
    }
}

TEST(ImportRealFiles, EveryAbcExampleImportsAndConverts) {
    if (!std::filesystem::is_directory(kExamples) || !have("abc2midi")) GTEST_SKIP() << "abcmidi is not installed";
    fake::TempFolder folder("abc");
    for (const auto& entry : std::filesystem::directory_iterator(kExamples))
        if (entry.path().extension() == ".abc") {
            const std::string copy = folder.path(entry.path().filename().string());
            std::filesystem::copy_file(entry.path(), copy);
            // Without -o each tune of the file becomes a MIDI file of its own.
            const std::string command = "cd '" + folder.root().string() + "' && abc2midi '" +
                                        entry.path().filename().string() + "' >/dev/null 2>&1";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
        }
    const std::vector<std::filesystem::path> files = filesOf(folder.root(), ".mid");
    ASSERT_GE(files.size(), 20u);
    importEach(files);
}

const std::filesystem::path kLilypondScores = "/usr/share/lilypond";

TEST(ImportRealFiles, LilypondsMidiFilesImportAndConvert) {
    if (!std::filesystem::is_directory(kExamples) || !std::filesystem::is_directory(kLilypondScores) ||
        !have("lilypond") || !have("abc2ly"))
        GTEST_SKIP() << "lilypond or abcmidi is not installed";
    fake::TempFolder folder("lilypond");
    // The scale score is music alone, printed only; a MIDI rendering is
    // asked of every score it makes.
    std::filesystem::path scale;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kLilypondScores))
        if (entry.path().filename() == "Welcome_to_LilyPond.ly") scale = entry.path();
    ASSERT_FALSE(scale.empty());
    folder.write("welcome.ly", "\\include \"" + scale.string() +
                                   "\"\n"
                                   "#(for-each (lambda (score) (ly:score-add-output-def! score #{ \\midi { } #}))\n"
                                   "           (ly:parser-lookup 'toplevel-scores))\n");
    // A few tunes, lilypond taking a second or so for each.
    std::string scores = "welcome.ly";
    for (const char* tune : {"boys", "coleraine", "daramud", "dergasn"}) {
        const std::string command = "cd '" + folder.root().string() + "' && abc2ly -o " + tune + ".ly '" +
                                    (kExamples / (std::string(tune) + ".abc")).string() + "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        scores += std::string(" ") + tune + ".ly";
    }
    const std::string command = "cd '" + folder.root().string() +
                                "' && lilypond -s -dno-print-pages -dmidi-extension=mid " + scores + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<std::filesystem::path> files = filesOf(folder.root(), ".mid");
    ASSERT_EQ(files.size(), 5u);
    importEach(files);
}

}  // namespace
}  // namespace tone::test

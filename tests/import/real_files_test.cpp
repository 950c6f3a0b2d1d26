// MIDI files that no one here wrote: the ABC tunes among the examples of
// Debian's abcmidi package, each tune made into a MIDI file by abc2midi
// (several voices, chords, drums, triplets, ornaments). Each imports into
// text that converts; the measure of each is printed: the share of the
// voice's onsets that the handheld plays within one grid step of the file's,
// and the largest onset error in milliseconds. The files are made in the
// test from the installed package; none is kept here.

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

TEST(ImportRealFiles, EveryAbcExampleImportsAndConverts) {
    if (!std::filesystem::is_directory(kExamples) || std::system("command -v abc2midi >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "abcmidi is not installed";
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
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
        if (entry.path().extension() == ".mid") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 20u);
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

}  // namespace
}  // namespace tone::test

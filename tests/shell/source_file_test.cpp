#include "shell/source_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "report/diagnostic_line.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

namespace fs = std::filesystem;

class SourceFileTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, std::string_view bytes) { return folder_.write(name, bytes); }

    fake::TempFolder folder_{"source"};
};

TEST_F(SourceFileTest, ReadsTheWholeFileInPiecesAndTakesTheSizeFromTheEntry) {
    std::string bytes(10000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
    const std::string path = write("song.mml", bytes);

    auto opened = openSource(mmlConversionPaths(path));
    ASSERT_TRUE(opened) << diagnosticLine(path, opened.error());
    EXPECT_EQ(opened->size, 10000);
    std::string read;
    std::uint8_t piece[333];
    for (;;) {
        auto count = opened->file.read(piece);
        ASSERT_TRUE(count);
        if (*count == 0) break;
        read.append(reinterpret_cast<const char*>(piece), *count);
    }
    EXPECT_EQ(read, bytes);
}

// An output that would replace the source, by its very name or as another
// name of the same file, is refused before anything is written.
TEST_F(SourceFileTest, RefusesAnOutputThatIsTheSourceItself) {
    const std::string midiSource = write("song.mid", "C");
    const std::string mmlSource = write("song.mml", "\xFF\xFF");
    const std::string linked = write("tune.mml", "C");
    fs::create_hard_link(linked, folder_.root() / "tune.snd");
    struct Case {
        ConversionPaths paths;
        std::string refused;
    };
    const Case cases[] = {
        {mmlConversionPaths(midiSource), midiSource},                          // tonewright, song.mid
        {sndConversionPaths(mmlSource), mmlSource},                            // toneback, song.mml
        {mmlConversionPaths(linked), (folder_.root() / "tune.snd").string()},  // a hard link named as the output
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        auto opened = openSource(c.paths);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().step, RunStep::OutputIsSource);
        EXPECT_EQ(opened.error().path, c.refused);
    }
    EXPECT_FALSE(openSource(sndConversionPaths(midiSource)).has_value());  // song.mid is toneback's MIDI output too
    EXPECT_TRUE(openSource(mmlConversionPaths(mmlSource)));                // song.mml gives song.snd, song.mid
}

}  // namespace
}  // namespace tone

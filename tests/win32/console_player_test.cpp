// tonekit.exe's player, through the port: MCI's own number and text for a
// failure, and a stop that ends a play without one. (These machines have
// no MIDI output: a piece may be refused at once or stall at its start.)
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/playback_port.h"
#include "platform/win32/console_player.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"

namespace tone {
namespace {

namespace fs = std::filesystem;

class ConsolePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("player_" + std::to_string(::GetCurrentProcessId()) + "_" + test->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Four seconds of one note.
    std::string writeTune() const {
        MidiTrackBuilder builder;
        EXPECT_TRUE(builder.addTempo(60));
        EXPECT_TRUE(builder.addNote(60, 1.0f));
        builder.addEndOfTrack();
        const std::vector<std::uint8_t> bytes = SmfWriter::fileBytes(builder.trackBytes());
        const fs::path path = root_ / "tune.mid";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    fs::path root_;
};

TEST_F(ConsolePlayerTest, AMissingFileFailsWithMcisNumberAndText) {
    const std::unique_ptr<Player> player = makePlayer();
    EXPECT_EQ(player->renderedFile(), "");  // it always sounds
    EXPECT_EQ(makeWavRenderer((root_ / "out.wav").string()), nullptr);
    for (const bool openFirst : {true, false}) {
        SCOPED_TRACE(openFirst);
        const std::string missing = (root_ / "missing.mid").string();
        const PlaybackResult result = openFirst ? player->open(missing, {}) : player->play(missing, {});
        ASSERT_FALSE(result);
        EXPECT_NE(result.error().code, 0u);
        EXPECT_NE(result.error().code, win32::kNotAdvancing);
        EXPECT_FALSE(result.error().cause.empty());
    }
}

// Stopped at its first report, a play ends at once (not after the three
// seconds that tell a stalled piece), with no failure and no report of the
// end.
TEST_F(ConsolePlayerTest, AStopFromTheProgressEndsThePlay) {
    const std::string tune = writeTune();
    win32::ConsolePlayer player;
    int reports = 0;
    const DWORD start = ::GetTickCount();
    const PlaybackResult played = player.play(tune, [&](double, double) {
        ++reports;
        player.stop();
    });
    const DWORD took = ::GetTickCount() - start;
    if (reports == 0) GTEST_SKIP() << "the piece was refused: " << (played ? "" : played.error().cause);
    EXPECT_TRUE(played) << played.error().cause;
    EXPECT_EQ(reports, 1);
    EXPECT_LT(took, 2500u);
}

}  // namespace
}  // namespace tone

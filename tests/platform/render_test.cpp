// Playback into a WAV file: the file shows when the tune
// sounds and when it rests, without a sound card and faster than real time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/fluidsynth/fluid_mci_channel.h"
#include "platform/fluidsynth/midi_player.h"
#include "midi_tune_folder.h"
#include "tests/support/wav_file.h"

namespace tone {
namespace {

using Clock = std::chrono::steady_clock;
using test::TuneFolder;

// Above the synthesizer's dither (about 2e-5) and far below a note (about 1e-2).
constexpr double kSilence = 1e-4;
constexpr double kWindow = 0.005;
// What the player adds after the last tick, at most, for the ring.
constexpr double kRing = 0.5;

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

class FileRendering : public testing::Test {
protected:
    PlaybackOptions options() const { return {"file", wavPath, ""}; }
    std::optional<test::WavFile> wav() const { return test::readWavFile(wavPath); }

    TuneFolder folder;
    std::string wavPath = folder.path("played tune.wav");
};

// A note, a long rest and a note: the notes sound from their first
// milliseconds, the rest is silent once the first note has faded, and the
// file ends with the tune plus at most the ring of the last note.
TEST_F(FileRendering, SoundsTheNotesAndKeepsTheRestSilent) {
    struct Case {
        int tempo;
        double quarter;  // seconds
    };
    for (const Case c : {Case{120, 0.5}, Case{240, 0.25}}) {
        SCOPED_TRACE(c.tempo);
        // A quarter note, a rest of four quarters, a quarter note; each note
        // holds for 4/5 of its length.
        const std::string tune = folder.writeTune("note rest note.mid", c.tempo, {{60, 0.25f}, {0, 1.0f}, {67, 0.25f}});
        const double secondNote = 5 * c.quarter;
        const double end = 6 * c.quarter;
        int waits = 0;
        FluidMciChannel channel([&] { ++waits; }, options());
        channel.send("open " + tune + " wait");
        ASSERT_EQ(channel.lastError(), 0u);
        channel.send("play " + tune + " wait");
        ASSERT_EQ(channel.lastError(), 0u);
        EXPECT_GE(waits, 1);

        const std::optional<test::WavFile> sound = wav();
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sampleRate, 44100);
        EXPECT_LT(sound->firstSound(kSilence, kWindow).value_or(99), 0.02);
        EXPECT_GT(sound->rms(0.02, 0.8 * c.quarter), 10 * kSilence);
        EXPECT_LT(sound->rms(0.8 * c.quarter + 0.6, secondNote), kSilence);
        EXPECT_GT(sound->rms(secondNote + 0.01, secondNote + 0.8 * c.quarter), 10 * kSilence);
        EXPECT_LT(sound->rms(secondNote - 0.1, secondNote), kSilence);  // the second note does not start early
        EXPECT_GE(sound->seconds(), end);
        EXPECT_LE(sound->seconds(), end + kRing + 0.01);
    }
}

TEST_F(FileRendering, ReportsProgressFromStartToEnd) {
    const std::string tune = folder.writeTune("tune.mid", 120, {{60, 0.5f}, {0, 0.5f}, {62, 0.5f}});
    std::vector<std::pair<double, double>> calls;
    MidiPlayer player(options());
    ASSERT_TRUE(player.open(tune, {}));
    EXPECT_TRUE(player.play(tune, [&](double elapsed, double total) { calls.emplace_back(elapsed, total); }));
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), (std::pair{0.0, 3.0}));
    EXPECT_EQ(calls.back(), (std::pair{3.0, 3.0}));
    for (std::size_t i = 1; i < calls.size(); ++i) {
        EXPECT_LE(calls[i - 1].first, calls[i].first);
        EXPECT_EQ(calls[i].second, 3.0);
    }
    const std::optional<test::WavFile> sound = wav();
    ASSERT_TRUE(sound);
    EXPECT_GE(sound->seconds(), 3.0);
}

// The user retries a play, or plays without an open: every play writes the
// whole tune again.
TEST_F(FileRendering, EveryPlayRendersTheWholeTune) {
    const std::string tune = folder.writeTune("again.mid", 120, {{60, 0.25f}, {0, 0.25f}});
    FluidMciChannel channel({}, options());
    for (int play = 0; play < 3; ++play) {
        SCOPED_TRACE(play);
        channel.send("play " + tune + " wait");
        ASSERT_EQ(channel.lastError(), 0u);
        const std::optional<test::WavFile> sound = wav();
        ASSERT_TRUE(sound);
        EXPECT_LT(sound->firstSound(kSilence, kWindow).value_or(99), 0.02);
        EXPECT_GE(sound->seconds(), 1.0);
        EXPECT_LE(sound->seconds(), 1.0 + kRing + 0.01);
    }
}

// A render stopped part way is not the tune: the WAV file it would replace
// stays as it was, and no temporary is left. The stop ends only the play
// under way: a stop() between plays does nothing.
TEST_F(FileRendering, AStoppedRenderLeavesTheWavFileAsItWas) {
    // 20 s, which takes rendering well over the 10 ms between reports.
    const std::string tune =
        folder.writeTune("stopped.mid", 60, {{60, 1.0f}, {0, 1.0f}, {62, 1.0f}, {0, 1.0f}, {64, 1.0f}});
    MidiPlayer player(options());
    ASSERT_TRUE(player.play(tune, {}));
    const std::vector<std::uint8_t> whole = fileBytes(wavPath);
    ASSERT_FALSE(whole.empty());
    for (const int stopAtCall : {1, 2}) {
        SCOPED_TRACE(stopAtCall);
        int calls = 0;
        std::optional<double> stoppedAt;
        const PlaybackResult stopped = player.play(tune, [&](double elapsed, double) {
            if (++calls == stopAtCall) {
                stoppedAt = elapsed;
                player.stop();
            }
        });
        EXPECT_TRUE(stopped) << stopped.error().cause;
        ASSERT_TRUE(stoppedAt);
        EXPECT_LT(*stoppedAt, 20.0);
        EXPECT_EQ(calls, stopAtCall);  // not the report of the end
        EXPECT_EQ(fileBytes(wavPath), whole);
        EXPECT_EQ(namesIn(folder.path("")), (std::set<std::string>{"played tune.wav", "stopped.mid"}));
    }
    std::filesystem::remove(wavPath);
    player.stop();
    ASSERT_TRUE(player.play(tune, {}));
    const std::optional<test::WavFile> again = wav();
    ASSERT_TRUE(again);
    EXPECT_GE(again->seconds(), 20.0);
}

// From the play command to the first sound: the player has started within a
// few milliseconds (its first progress call comes right before the first
// block is rendered), and the first note sounds within 20 ms of the file.
TEST_F(FileRendering, StartsSoundingRightAfterThePlayCommand) {
    const std::string tune = folder.writeTune("quick.mid", 120, {{60, 0.25f}});
    bool playing = false;
    std::optional<Clock::time_point> started;
    FluidMciChannel channel(
        [&] {
            if (playing && !started) started = Clock::now();
        },
        options());
    const Clock::time_point opening = Clock::now();
    channel.send("open " + tune + " wait");
    const Clock::time_point opened = Clock::now();
    ASSERT_EQ(channel.lastError(), 0u);
    playing = true;
    channel.send("play " + tune + " wait");
    const Clock::time_point played = Clock::now();
    ASSERT_EQ(channel.lastError(), 0u);
    ASSERT_TRUE(started);
    RecordProperty("open_ms", std::to_string(milliseconds(opened - opening)));
    RecordProperty("play_to_start_ms", std::to_string(milliseconds(*started - opened)));
    RecordProperty("play_ms", std::to_string(milliseconds(played - opened)));
    EXPECT_LT(milliseconds(*started - opened), 50);
    const std::optional<test::WavFile> sound = wav();
    ASSERT_TRUE(sound);
    EXPECT_LT(sound->firstSound(kSilence, kWindow).value_or(99), 0.02);
}

}  // namespace
}  // namespace tone

// The media channel's result codes: commands it does not know, files it
// cannot play, a missing SoundFont and audio outputs that cannot be opened,
// which must all fail at once and never leave the caller waiting.

#include "platform/fluidsynth/fluid_mci_channel.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/fluidsynth/midi_player.h"
#include "platform/fluidsynth/playback_error.h"
#include "midi_tune_folder.h"

namespace tone {
namespace {

using Clock = std::chrono::steady_clock;
using test::TuneFolder;

// Loading the SoundFont takes about 40 ms; the bound leaves room for a loaded
// machine and a sanitizer build while still telling a failure from a hang.
constexpr auto kQuickly = std::chrono::milliseconds(3000);

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// An ALSA configuration of the test's own, whose default device is `pcm`.
// ALSA splits its configuration path at spaces, so it is not put in the
// tune folder.
class AlsaDefaultDevice {
public:
    explicit AlsaDefaultDevice(const std::string& pcm) {
        std::string path = testing::TempDir() + "tone-asound-XXXXXX";
        const int descriptor = mkstemp(path.data());
        EXPECT_GE(descriptor, 0);
        close(descriptor);
        std::ofstream(path) << "pcm.!default { " << pcm << " }\n";
        path_ = path;
        environment_.emplace("ALSA_CONFIG_PATH", path);
    }
    ~AlsaDefaultDevice() { std::remove(path_.c_str()); }

private:
    std::string path_;
    std::optional<ScopedEnvironment> environment_;
};

class MciChannelFailures : public testing::Test {
protected:
    TuneFolder folder;
    std::string tune = folder.writeTune("a tune.mid", 120, {{60, 0.25f}});
    PlaybackOptions toFile{"file", folder.path("out.wav"), ""};
};

TEST_F(MciChannelFailures, UnknownAndMalformedCommandsFail) {
    FluidMciChannel channel({}, toFile);
    for (std::string command : {std::string(""), "close " + tune + " wait", "open " + tune, "play " + tune,
                                "open " + tune + " wait ", "Play " + tune + " wait", std::string("open  wait")}) {
        SCOPED_TRACE(command);
        channel.send(command);
        EXPECT_EQ(channel.lastError(), code(PlaybackError::UnknownCommand));
    }
    // The result is that of the last command alone.
    channel.send("open " + tune + " wait");
    EXPECT_EQ(channel.lastError(), 0u);
}

TEST_F(MciChannelFailures, FilesThatAreNotWholeMidiFilesFail) {
    std::vector<std::uint8_t> cut = {'M',  'T', 'h', 'd', 0,   0, 0, 6, 0,    0,    0,    1,    0x01,
                                     0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, 0x20, 0x00, 0xFF, 0x58, 0x04};
    const std::string cases[] = {
        folder.path("missing.mid"),
        folder.writeBytes("text.mid", {'T', '1', '2', '0', ' ', 'C', 'D', 'E', 13, 10}),
        folder.writeBytes("cut short.mid", cut),
        folder.writeBytes("empty.mid", {}),
        folder.path(""),  // the folder itself
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        FluidMciChannel channel({}, toFile);
        channel.send("open " + path + " wait");
        EXPECT_EQ(channel.lastError(), code(PlaybackError::NotMidiFile));
        channel.send("play " + path + " wait");
        EXPECT_EQ(channel.lastError(), code(PlaybackError::NotMidiFile));
    }
}

TEST_F(MciChannelFailures, NoSoundFontFails) {
    for (const std::string& soundFont : {folder.path("none.sf2"), tune}) {
        SCOPED_TRACE(soundFont);
        FluidMciChannel channel({}, {"file", folder.path("out.wav"), soundFont});
        channel.send("open " + tune + " wait");
        EXPECT_EQ(channel.lastError(), code(PlaybackError::NoSoundFont));
        channel.send("play " + tune + " wait");
        EXPECT_EQ(channel.lastError(), code(PlaybackError::NoSoundFont));
    }
}

// Without a sound device every driver refuses; the open fails at once, and
// so does a play after it (the user's "Ignore"), and a second open ("Retry").
TEST_F(MciChannelFailures, AudioOutputThatCannotBeOpenedFailsQuickly) {
    // No card for ALSA and no server for PulseAudio, wherever this runs.
    const AlsaDefaultDevice noCard("type hw card 31");
    const ScopedEnvironment noPulse("PULSE_SERVER", "unix:/nonexistent/tone-pulse");
    struct Case {
        PlaybackOptions options;
        PlaybackError error;
    };
    const Case cases[] = {
        {{"alsa", "", ""}, PlaybackError::NoAudioOutput},
        {{"no-such-driver", "", ""}, PlaybackError::NoAudioOutput},
        {{"", "", ""}, PlaybackError::NoAudioOutput},  // every real-time driver in turn
        {{"file", folder.path("no folder/out.wav"), ""}, PlaybackError::WavNotCreated},
    };
    for (const auto& [options, error] : cases) {
        SCOPED_TRACE(options.audioDriver);
        int waits = 0;
        FluidMciChannel channel([&] { ++waits; }, options);
        for (const char* command : {"open ", "play ", "open ", "play "}) {
            SCOPED_TRACE(command);
            const Clock::time_point start = Clock::now();
            channel.send(command + tune + " wait");
            EXPECT_LT(Clock::now() - start, kQuickly);
            EXPECT_EQ(channel.lastError(), code(error));
        }
    }
}

// A real-time audio device without a sound card: SDL's dummy output, which
// takes the sound at the pace of a real device. (FluidSynth's SDL driver
// needs the program to start SDL's audio first.)
class SdlDummyAudio {
public:
    SdlDummyAudio() : driver_("SDL_AUDIODRIVER", "dummy") { EXPECT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError(); }
    ~SdlDummyAudio() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }

private:
    ScopedEnvironment driver_;
};

// The real-time path plays for the tune's length, plus at most the ring of
// its last note, calling whileWaiting every 10-20 ms as it polls.
TEST(MciChannelRealTime, PlaysThroughAnAudioDriverForTheTunesLength) {
    const SdlDummyAudio audio;
    TuneFolder folder;
    const std::string tune = folder.writeTune("real time.mid", 240, {{60, 0.25f}, {0, 0.25f}});  // 0.5 s
    int waits = 0;
    FluidMciChannel channel([&] { ++waits; }, {"sdl2", "", ""});
    channel.send("open " + tune + " wait");
    ASSERT_EQ(channel.lastError(), 0u);
    waits = 0;
    const Clock::time_point start = Clock::now();
    channel.send("play " + tune + " wait");
    const Clock::duration took = Clock::now() - start;
    EXPECT_EQ(channel.lastError(), 0u);
    EXPECT_GE(took, std::chrono::milliseconds(500));
    EXPECT_LT(took, std::chrono::milliseconds(500 + 500 + 500));  // not the 2 s that FluidSynth waits itself
    const auto tenths = std::chrono::duration_cast<std::chrono::milliseconds>(took).count() / 10;
    EXPECT_GE(waits, tenths / 2);
    EXPECT_LE(waits, tenths + 2);
}

// A stop from another thread ends a real-time play at the player's next
// look at the position, with no failure and without the ring; the next
// play plays the whole tune.
TEST(MciChannelRealTime, AStopEndsThePlayAtOnce) {
    const SdlDummyAudio audio;
    TuneFolder folder;
    const std::string tune = folder.writeTune("stopped.mid", 60, {{60, 1.0f}});       // 4 s
    const std::string shortTune = folder.writeTune("short.mid", 240, {{60, 0.25f}});  // 0.25 s
    MidiPlayer player({"sdl2", "", ""});
    ASSERT_TRUE(player.open(tune, {}));
    const Clock::time_point start = Clock::now();
    std::thread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        player.stop();
    });
    std::vector<double> positions;
    const PlaybackResult stopped = player.play(tune, [&](double elapsed, double) { positions.push_back(elapsed); });
    const Clock::duration took = Clock::now() - start;
    stopper.join();
    EXPECT_TRUE(stopped);
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::milliseconds(2000));  // half the tune: a loaded machine polls late
    ASSERT_FALSE(positions.empty());
    EXPECT_LT(positions.back(), 1.0);  // no report of the end

    const Clock::time_point again = Clock::now();
    EXPECT_TRUE(player.play(shortTune, {}));
    EXPECT_GE(Clock::now() - again, std::chrono::milliseconds(250));
}

// Closing the window during play ends the program from inside whileWaiting,
// with the audio threads still running: the process ends at once.
TEST(MciChannelRealTimeDeathTest, WhileWaitingMayEndTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const SdlDummyAudio audio;
    TuneFolder folder;
    const std::string tune = folder.writeTune("long.mid", 60, {{60, 1.0f}, {62, 1.0f}, {64, 1.0f}, {65, 1.0f}});
    EXPECT_EXIT(
        {
            bool playing = false;
            FluidMciChannel channel(
                [&] {
                    if (playing) std::exit(3);
                },
                {"sdl2", "", ""});
            channel.send("open " + tune + " wait");
            playing = channel.lastError() == 0;
            channel.send("play " + tune + " wait");
            std::exit(0);
        },
        testing::ExitedWithCode(3), "");
}

TEST(MciChannelEnvironment, DefaultOptionsComeFromTheEnvironment) {
    TuneFolder folder;
    const std::string wav = folder.path("from environment.wav");
    const ScopedEnvironment driver("TONE_AUDIO_DRIVER", "file");
    const ScopedEnvironment file("TONE_AUDIO_FILE", wav);
    const ScopedEnvironment soundFont("TONE_SOUNDFONT", "/usr/share/sounds/sf2/TimGM6mb.sf2");
    const PlaybackOptions options = PlaybackOptions::fromEnvironment();
    EXPECT_EQ(options.audioDriver, "file");
    EXPECT_EQ(options.outputFile, wav);
    EXPECT_EQ(options.soundFont, "/usr/share/sounds/sf2/TimGM6mb.sf2");

    const std::string tune = folder.writeTune("tune.mid", 120, {{60, 0.25f}});
    FluidMciChannel channel;
    channel.send("play " + tune + " wait");
    EXPECT_EQ(channel.lastError(), 0u);
    EXPECT_TRUE(std::ifstream(wav).good());
}

}  // namespace
}  // namespace tone

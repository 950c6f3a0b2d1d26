// The media channel's preparation while the completion box is read, and the
// one line that names the cause of each failed command.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/fluidsynth/fluid_mci_channel.h"
#include "midi_tune_folder.h"

namespace tone {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;
using test::TuneFolder;

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class Preparing : public testing::Test {
protected:
    // A channel whose failure lines are kept in `lines`.
    std::unique_ptr<FluidMciChannel> channel(PlaybackOptions options) {
        auto made = std::make_unique<FluidMciChannel>(std::function<void()>{}, std::move(options));
        made->reportFailuresTo([this](const std::string& line) { lines.push_back(line); });
        return made;
    }

    TuneFolder folder;
    std::string tune = folder.writeTune("a tune.mid", 120, {{60, 0.25f}});
    std::string wav = folder.path("out.wav");
    std::vector<std::string> lines;
};

// Preparing opens no output: the WAV file appears only with the open that
// the user's Yes sends, and then sounds.
TEST_F(Preparing, OpensNothingUntilTheOpenCommand) {
    auto mci = channel({"file", wav, kSoundFont});
    mci->prepare();
    mci->prepare();  // a second hint changes nothing
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(std::filesystem::exists(wav));
    mci->send("open " + tune + " wait");
    EXPECT_EQ(mci->lastError(), 0u);
    mci->send("play " + tune + " wait");
    EXPECT_EQ(mci->lastError(), 0u);
    EXPECT_GT(std::filesystem::file_size(wav), 44u);
    EXPECT_TRUE(lines.empty());
}

// A failure found while preparing is reported only by the open command,
// which tries again (the user may have installed a SoundFont meanwhile).
TEST_F(Preparing, AFailureShowsOnlyAtTheOpen) {
    const std::string missing = folder.path("none.sf2");
    auto mci = channel({"file", wav, missing});
    mci->prepare();
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(lines.empty());
    mci->send("open " + tune + " wait");
    EXPECT_EQ(mci->lastError(), 3u);
    std::filesystem::copy_file(kSoundFont, missing);
    mci->send("open " + tune + " wait");
    EXPECT_EQ(mci->lastError(), 0u);
    EXPECT_EQ(lines.size(), 1u);
}

// "No" ends the program while the player is still being prepared: the
// channel goes at once, and its preparation finishes on its own. Here the
// playback library takes half a second to load (and then fails).
TEST_F(Preparing, TheChannelGoesAtOnceWhilePreparing) {
    ::setenv("TONE_FLUIDSYNTH_LIBRARY", SLOW_LIBRARY, 1);
    auto mci = channel({"file", wav, kSoundFont});
    mci->prepare();
    std::this_thread::sleep_for(50ms);  // the library is loading by now
    const Clock::time_point start = Clock::now();
    mci.reset();
    EXPECT_LT(Clock::now() - start, 100ms);
    // The abandoned preparation ends with nothing left to report to.
    std::this_thread::sleep_for(700ms);
    ::unsetenv("TONE_FLUIDSYNTH_LIBRARY");
    EXPECT_TRUE(lines.empty());
}

// Each failed command names its cause in one line; a success writes none.
TEST_F(Preparing, EachFailureNamesItsCauseInOneLine) {
    const std::string program = program_invocation_short_name;
    struct Case {
        const char* name;
        PlaybackOptions options;
        std::string command;
        std::string line;
    };
    const std::string missingTune = folder.path("missing.mid");
    const Case cases[] = {
        {"not a MIDI file",
         {"file", wav, kSoundFont},
         "open " + missingTune + " wait",
         program + ": " + missingTune + ": cannot play: not a complete Standard MIDI File"},
        {"no SoundFont",
         {"file", wav, folder.path("none.sf2")},
         "open " + tune + " wait",
         program + ": " + tune + ": cannot play: no SoundFont could be loaded (TONE_SOUNDFONT names one)"},
        {"no audio output",
         {"no-such-driver", "", kSoundFont},
         "play " + tune + " wait",
         program + ": " + tune + ": cannot play: no audio output could be opened (TONE_AUDIO_DRIVER names one)"},
        {"WAV file in a missing folder",
         {"file", folder.path("no folder/out.wav"), kSoundFont},
         "play " + tune + " wait",
         program + ": " + tune + ": cannot play: the WAV file could not be created (No such file or directory)"},
        {"unknown command",
         {"file", wav, kSoundFont},
         "close " + tune,
         program + ": close " + tune + ": cannot play: the player refused the command"},
        {"success", {"file", wav, kSoundFont}, "open " + tune + " wait", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines.clear();
        auto mci = channel(c.options);
        mci->send(c.command);
        if (c.line.empty()) {
            EXPECT_TRUE(lines.empty());
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.line});
        }
    }
}

}  // namespace
}  // namespace tone

#pragma once
// The media command channel of the programs, on the player of
// platform/playback_port.h (FluidSynth's, by default). It understands the
// two commands the programs send, exactly:
//   "open " + path + " wait"  opens the device for that MIDI file: checks the
//                             file, loads the SoundFont, opens the audio output;
//   "play " + path + " wait"  plays it to its end, then returns.
// The path is everything between the command word's space and the last
// " wait", spaces included. A play of a file that is not open opens it first.
// The device stays open until the channel is destroyed (the process ends).
//
// A failed command keeps its result code, as the programs expect, and
// reports its cause in one line (by default on standard error, as
// "PROGRAM: PATH: cannot play: CAUSE"), since no box shows it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "platform/fluidsynth/playback_options.h"
#include "platform/playback_port.h"

namespace tone {

class FluidMciChannel final : public MciChannel {
public:
    using FailureReport = std::function<void(const std::string& line)>;

    // whileWaiting is called every 10-20 ms while a command runs, so that the
    // caller can handle its window's events; it may end the process.
    explicit FluidMciChannel(std::function<void()> whileWaiting = {},
                             PlaybackOptions options = PlaybackOptions::fromEnvironment());
    FluidMciChannel(std::function<void()> whileWaiting, std::unique_ptr<Player> player);
    ~FluidMciChannel() override;

    void send(std::string_view command) override;
    unsigned lastError() const override { return lastError_; }
    std::string renderedFile() const override { return player_->renderedFile(); }
    // Loads the synthesizer and its SoundFont in the background.
    void prepare() override;

    // Where the line naming a failure's cause goes instead of standard error.
    void reportFailuresTo(FailureReport report) { reportFailure_ = std::move(report); }

private:
    std::function<void()> whileWaiting_;
    std::unique_ptr<Player> player_;
    FailureReport reportFailure_;
    unsigned lastError_ = 0;
};

}  // namespace tone

/*
 * Carries out each media command by parsing it, running it on the player and keeping the result
 * code in lastError_. The call blocks until the player returns, and whileWaiting_ runs in the
 * meantime. A failure also produces one line for reportFailure_.
 */
#include "platform/fluidsynth/fluid_mci_channel.h"

#include <errno.h>

#include <cstdio>

#include "common/error.h"
#include "platform/fluidsynth/mci_command.h"
#include "platform/fluidsynth/midi_player.h"
#include "platform/fluidsynth/playback_error.h"

namespace tone {
namespace {

void writeToStandardError(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

FluidMciChannel::FluidMciChannel(std::function<void()> whileWaiting, PlaybackOptions options)
    : FluidMciChannel(std::move(whileWaiting), std::make_unique<MidiPlayer>(std::move(options))) {}

FluidMciChannel::FluidMciChannel(std::function<void()> whileWaiting, std::unique_ptr<Player> player)
    : whileWaiting_(std::move(whileWaiting)), player_(std::move(player)), reportFailure_(writeToStandardError) {}

FluidMciChannel::~FluidMciChannel() = default;

void FluidMciChannel::prepare() { player_->prepare(); }

void FluidMciChannel::send(std::string_view command) {
    std::optional<MciCommand> parsed = parseMciCommand(command);
    std::string cause;
    if (!parsed) {
        lastError_ = code(PlaybackError::UnknownCommand);
        cause = playbackErrorText(PlaybackError::UnknownCommand);
    } else {
        // The check matters because whileWaiting_ is empty by default, and calling an empty
        // std::function throws.
        auto wait = [this] {
            if (whileWaiting_) whileWaiting_();
        };
        // Both verbs share the same wait; for play, the progress figures are dropped.
        const PlaybackResult result = parsed->verb == MciCommand::Verb::Open
                                          ? player_->open(parsed->path, wait)
                                          : player_->play(parsed->path, [&](double, double) { wait(); });
        lastError_ = result ? 0 : result.error().code;
        if (!result) cause = result.error().cause;
    }
    // An empty report function silences the line, but the code is already stored by then.
    if (lastError_ == 0 || !reportFailure_) return;
    // A command that did not parse has no path, so its whole text stands in the line instead.
    const std::string path = displayPath(parsed ? std::string_view(parsed->path) : command);
    reportFailure_(std::string(program_invocation_short_name) + ": " + path + ": cannot play: " + cause);
}

}  // namespace tone

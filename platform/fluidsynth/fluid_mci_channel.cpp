#include "platform/fluidsynth/fluid_mci_channel.h"

#include "platform/fluidsynth/mci_command.h"
#include "platform/fluidsynth/midi_player.h"

namespace tone {

FluidMciChannel::FluidMciChannel(std::function<void()> whileWaiting, PlaybackOptions options)
    : whileWaiting_(std::move(whileWaiting)), renderedFile_(options.renderedFile()),
      player_(std::make_unique<MidiPlayer>(std::move(options))) {}

FluidMciChannel::~FluidMciChannel() = default;

void FluidMciChannel::send(std::string_view command) {
    std::optional<MciCommand> parsed = parseMciCommand(command);
    if (!parsed) {
        lastError_ = code(PlaybackError::UnknownCommand);
        return;
    }
    auto wait = [this] {
        if (whileWaiting_) whileWaiting_();
    };
    PlaybackError result = parsed->verb == MciCommand::Verb::Open
                               ? player_->open(parsed->path, wait)
                               : player_->play(parsed->path, [&](double, double) { wait(); });
    lastError_ = code(result);
}

}  // namespace tone

// The player of a program built without playback (TONE_PLAYBACK=OFF): every
// open and play fails with the cause named, and nothing else is loaded.

#include "platform/fluidsynth/midi_player.h"

namespace tone {

struct MidiPlayer::Engine {};

MidiPlayer::MidiPlayer(PlaybackOptions options) : options_(std::move(options)) {}

MidiPlayer::~MidiPlayer() = default;

void MidiPlayer::prepare() {}

PlaybackError MidiPlayer::endWith(PlaybackError error, std::string) {
    failureCause_ = playbackErrorText(error);
    return error;
}

PlaybackResult MidiPlayer::resultOf(PlaybackError error) const {
    return std::unexpected(PlaybackFailure{code(error), failureCause_});
}

PlaybackResult MidiPlayer::open(const std::string&, const std::function<void()>&) {
    return resultOf(endWith(PlaybackError::NotBuilt));
}

PlaybackResult MidiPlayer::play(const std::string&, const PlaybackProgress&) {
    return resultOf(endWith(PlaybackError::NotBuilt));
}

}  // namespace tone

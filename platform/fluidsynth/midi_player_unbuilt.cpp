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

PlaybackError MidiPlayer::open(const std::string&, const std::function<void()>&) {
    return endWith(PlaybackError::NotBuilt);
}

PlaybackError MidiPlayer::play(const std::string&, const PlaybackProgress&) { return endWith(PlaybackError::NotBuilt); }

}  // namespace tone

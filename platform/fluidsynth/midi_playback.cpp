#include "platform/fluidsynth/midi_playback.h"

#include "platform/fluidsynth/midi_player.h"

namespace tone {

unsigned playMidiFile(const std::string& path, const PlaybackOptions& options, const PlaybackProgress& progress) {
    MidiPlayer player(options);
    PlaybackError error = player.open(path, {});
    if (error == PlaybackError::None) error = player.play(path, progress);
    return code(error);
}

}  // namespace tone

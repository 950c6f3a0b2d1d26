/*
 * Runs one file through a player that lives only for this call, playing only after a successful
 * open; a given cause is overwritten on success too.
 */
#include "platform/fluidsynth/midi_playback.h"

#include "platform/fluidsynth/midi_player.h"

namespace tone {

unsigned playMidiFile(const std::string& path, const PlaybackOptions& options, const PlaybackProgress& progress,
                      std::string* cause) {
    MidiPlayer player(options);
    PlaybackError error = player.open(path, {});
    if (error == PlaybackError::None) error = player.play(path, progress);
    if (cause) *cause = player.failureCause();
    return code(error);
}

}  // namespace tone

// The players of this backend, set up from the environment.

#include "platform/fluidsynth/midi_player.h"
#include "platform/fluidsynth/playback_options.h"
#include "platform/playback_port.h"

namespace tone {

std::unique_ptr<Player> makePlayer() { return std::make_unique<MidiPlayer>(PlaybackOptions::fromEnvironment()); }

// The WAV file is written as every output is written: whole or not at all,
// keeping a replaced file's permissions.
std::unique_ptr<Player> makeWavRenderer(const std::string& wavPath) {
    PlaybackOptions options = PlaybackOptions::fromEnvironment();
    options.audioDriver = "file";
    options.outputFile = wavPath;
    return std::make_unique<MidiPlayer>(std::move(options));
}

}  // namespace tone

// Playback through FluidSynth: the environment that chooses its output and
// its SoundFont.
#include "tonekit/help_text.h"

namespace tone::kit {

const std::string_view kPlaybackHelp =
    "Playback: TONE_AUDIO_DRIVER (\"file\" renders to TONE_AUDIO_FILE),\n"
    "TONE_SOUNDFONT.\n";

}  // namespace tone::kit

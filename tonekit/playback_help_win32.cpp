// tonekit.exe plays through the system's sequencer and has no renderer.
#include "tonekit/help_text.h"

namespace tone::kit {

const std::string_view kPlaybackHelp =
    "Playback: through the system's MIDI sequencer. render and watch are not\n"
    "available on Windows.\n";

}  // namespace tone::kit

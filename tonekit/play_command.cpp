// tonekit play FILE: a MIDI file as it is.

#include "tonekit/commands.h"
#include "tonekit/playback.h"

namespace tone::kit {

int runPlay(const Invocation& invocation) { return playMidi(invocation.files.front()); }

}  // namespace tone::kit

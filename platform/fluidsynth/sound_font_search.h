#pragma once
// Where a General MIDI SoundFont is looked for: the one the options name,
// or else the places where the distributions install theirs.

#include <string>
#include <vector>

#include "platform/fluidsynth/playback_options.h"

namespace tone {

// The files to try, in order. A SoundFont named in the options is the only
// candidate: asking for one that is not there must not sound like another.
std::vector<std::string> soundFontCandidates(const PlaybackOptions& options);

}  // namespace tone

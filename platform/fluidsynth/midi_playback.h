#pragma once
// Playing one Standard MIDI File to its end, for the command line tool:
// opens the synthesizer and the audio output, plays, reports progress and
// returns when the last note has rung out briefly.

#include <functional>
#include <string>

#include "platform/fluidsynth/playback_error.h"
#include "platform/fluidsynth/playback_options.h"

namespace tone {

// Called every 10-20 ms while the file plays (and once at its end), with the
// tune's position and its whole length in seconds.
using PlaybackProgress = std::function<void(double elapsedSeconds, double totalSeconds)>;

// 0 on success, otherwise a PlaybackError code; then `cause` (if given)
// names what failed, in a few words.
unsigned playMidiFile(const std::string& path, const PlaybackOptions& options, const PlaybackProgress& progress,
                      std::string* cause = nullptr);

}  // namespace tone

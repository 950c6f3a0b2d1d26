#pragma once
// Playing a MIDI file from tonekit: the player's failure in words, and on a
// terminal a line with the time played and the whole length.

#include <string>

namespace tone::kit {

// The exit status: 0 when the file was played to its end, 2 when it could
// not be played (with the reason on standard error).
int playMidi(const std::string& path);

}  // namespace tone::kit

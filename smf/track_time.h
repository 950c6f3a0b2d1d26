#pragma once
// How long a MIDI track plays: its delta times summed, each at the tempo in
// force (120 quarter notes per minute until the first tempo event), at 480
// ticks per quarter note. Reads the tracks that MidiTrackBuilder makes.

#include <cstdint>
#include <span>

namespace tone {

double trackSeconds(std::span<const std::uint8_t> trackBytes);

}  // namespace tone

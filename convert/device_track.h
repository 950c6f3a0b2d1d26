#pragma once
// The MIDI track of a tune as the handheld plays it: stream 0's units, each
// lasting its tempo record's divisor in 1/64 s, rather than the written
// lengths at the written tempo. A class-0 unit is a 32nd note and a class-1
// unit a triplet 16th, so a quarter note lasts 8 or 6 units and the tempo
// event says exactly d/8 s or 6d/64 s per quarter note.

#include <expected>

#include "common/error.h"
#include "smf/midi_track_builder.h"
#include "snd/snd_streams.h"

namespace tone {

// Error 11 if the track would not fit; an Snd error for a record that the
// conversion does not accept.
std::expected<void, Error> buildHandheldTrack(SndStreams streams, MidiTrackBuilder& track);

}  // namespace tone

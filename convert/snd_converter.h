#pragma once
// toneback's conversion: the records of a loaded SND file become MML text and
// the events of a MIDI track. It reverses the SND encoder: a length code is
// looked up backwards in the code tables, and a pitch code is split into an
// octave and a semitone.

#include <expected>

#include "common/error.h"
#include "smf/midi_track_builder.h"
#include "mml/mml_line_sink.h"
#include "snd/snd_streams.h"

namespace tone {

// The record walk. The caller has created the MML output (the sink) already;
// this walks, writes lines to the sink and events to `midi`, ending with the
// end of track. On an SND
// error it returns an Error of Kind::Snd, having written to the sink exactly
// the lines written before the error (pending text is lost); the caller then
// closes the partial file. A System error of the sink is returned as it is.
std::expected<void, Error> convertSnd(SndStreams streams, MmlLineSink& sink, MidiTrackBuilder& midi);

}  // namespace tone

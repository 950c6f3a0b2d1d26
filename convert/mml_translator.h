#pragma once
// One tonewright conversion in memory: the MML text in, the SND streams and
// the MIDI track out, both complete only when the whole text was accepted.

#include <cstdint>
#include <expected>

#include "common/byte_source.h"
#include "common/error.h"
#include "common/read_progress.h"
#include "mml/mml_event_watcher.h"
#include "snd/snd_encoder.h"
#include "smf/midi_track_builder.h"

namespace tone {

// Some 36 KB of fixed arrays: allocate it (std::make_unique<MmlTranslation>()).
struct MmlTranslation {
    SndEncoder snd;
    MidiTrackBuilder midi;
};

// Scans the whole input and sends every event to both sides of `out`, which
// must be newly made; `progress` hears of every command and scanned line.
// Returns the first MML fault (line linesDone + 1, column pos + 1) or the
// System error of a failed read; `out` is then incomplete. A watcher, if
// given, sees every event that both sides took, with its place.
std::expected<void, Error> translateMml(ByteSource& input, MmlTranslation& out, ReadProgress& progress,
                                        MmlEventWatcher* watcher = nullptr);
std::expected<void, Error> translateMml(ByteSource& input, MmlTranslation& out);

}  // namespace tone

#pragma once
// One tonewright conversion in memory: the MML text in, the SND streams and
// the MIDI track out, both complete only when the whole text was accepted.

#include <cstdint>
#include <expected>

#include "common/byte_source.h"
#include "common/error.h"
#include "common/status_reporter.h"
#include "mml/mml_event_watcher.h"
#include "mml/snd_encoder.h"
#include "smf/midi_track_builder.h"

namespace tone {

// Some 36 KB of fixed arrays: allocate it (std::make_unique<MmlTranslation>()).
struct MmlTranslation {
    SndEncoder snd;
    MidiTrackBuilder midi;
};

// Scans the whole input and sends every event to both sides of `out`, which
// must be newly made. After every command it calls
// status.fillProgress(20 + progressBase + pos * progressStep), where
// progressBase starts at 2 * progressStep and grows by each scanned line's
// width. Returns the first MML fault (line linesDone + 1, column pos + 1) or
// the System error of a failed read; `out` is then incomplete. A watcher, if
// given, sees every event that both sides took, with its place.
std::expected<void, Error> translateMml(ByteSource& input, MmlTranslation& out, StatusReporter& status,
                                        float progressStep, MmlEventWatcher* watcher = nullptr);

// The bar's width per byte of a source of `sourceSize` bytes (more than 0):
// 300 / size, rounded once to single precision.
constexpr float progressStepFor(std::uint64_t sourceSize) {
    return static_cast<float>(300.0 / static_cast<double>(sourceSize));
}

}  // namespace tone

/*
 * Reads SND bytes into a reader, builds a track from it and wraps that as a MIDI file; a failure
 * at either step gives an empty result without its reason.
 */
#include "report/handheld_midi.h"

#include <memory>

#include "convert/device_track.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"
#include "snd/snd_reader.h"

namespace tone {

std::optional<Bytes> handheldMidi(std::span<const std::uint8_t> snd) {
    const auto reader = std::make_unique<SndReader>();
    SpanSource input(snd);
    if (!reader->load(input)) return std::nullopt;
    const auto track = std::make_unique<MidiTrackBuilder>();
    if (!buildHandheldTrack(*reader, *track)) return std::nullopt;
    return SmfWriter::fileBytes(track->trackBytes());
}

}  // namespace tone

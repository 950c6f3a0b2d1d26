/*
 * Loads an SND file and converts it in one walk to MML text and a MIDI track, both put into a
 * TuneReport. A load failure leaves just the error; a conversion failure keeps what was loaded and
 * written so far.
 */
#include "report/snd_run.h"

#include <memory>

#include "convert/snd_converter.h"
#include "mml/mml_line_sink.h"
#include "report/tune_lines.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"
#include "smf/track_time.h"
#include "snd/snd_profile.h"
#include "snd/snd_reader.h"

namespace tone {

TuneReport runSnd(ByteSource& file) {
    TuneReport report;
    const auto reader = std::make_unique<SndReader>();
    if (auto loaded = reader->load(file); !loaded) {
        report.error = loaded.error();
        return report;
    }
    // Stream 0 comes first and stream 1 directly after it, taken from the reader as loaded.
    report.snd.assign(reader->stream0().begin(), reader->stream0().end());
    report.snd.insert(report.snd.end(), reader->stream1().begin(), reader->stream1().end());
    MmlTextBuffer text;
    const auto midi = std::make_unique<MidiTrackBuilder>();
    const auto converted = convertSnd(*reader, text, *midi);
    // Copied before the result is checked, so the text written up to a fault is still reported
    // with the error.
    report.mml = text.text();
    if (!converted) {
        report.error = converted.error();
        return report;
    }
    report.midi = SmfWriter::fileBytes(midi->trackBytes());
    report.midiSeconds = trackSeconds(midi->trackBytes());
    if (auto profile = profileSnd(*reader)) report.profile = *profile;
    report.warnings = tuneWarnings(report);
    return report;
}

TuneReport runSnd(std::span<const std::uint8_t> file) {
    SpanSource source(file);
    return runSnd(source);
}

}  // namespace tone

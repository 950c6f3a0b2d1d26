#include "tonekit/preview.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "shell/diagnostic_line.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"
#include "convert/device_track.h"
#include "tonekit/console.h"
#include "tonekit/diagnostics.h"

namespace tone::kit {

namespace {

std::vector<std::uint8_t> withFileEnd(std::vector<std::uint8_t> bytes) {
    bytes.push_back(0x1A);
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> handheldMidi(const std::vector<std::uint8_t>& snd) {
    const auto reader = loadSnd(snd);
    const auto track = std::make_unique<MidiTrackBuilder>();
    if (!buildHandheldTrack(*reader, *track)) return std::nullopt;
    return withFileEnd(SmfWriter::fileBytes(track->trackBytes()));
}

std::optional<std::vector<std::uint8_t>> previewMidi(const std::string& path, Timing timing, int& status) {
    status = kExitNormal;
    const auto kind = sourceKindOf(path);
    if (kind == SourceKind::Midi || !kind) {
        if (timing == Timing::Handheld) {
            printLine(stderr, path + ": --device needs an .mml or .snd file, whose SND streams it plays");
            status = kExitRuntimeFailure;
            return std::nullopt;
        }
        auto bytes = readWholeFile(path);
        if (!bytes) {
            printLine(stderr, diagnosticLine(path, bytes.error()));
            status = kExitRuntimeFailure;
            return std::nullopt;
        }
        return std::move(*bytes);
    }
    const TuneRun run = runTune(path, *kind);
    if (run.error) {
        for (const std::string& line : errorLines(run)) printLine(stderr, line);
        status = exitStatusOf(*run.error);
        return std::nullopt;
    }
    if (timing == Timing::AsWritten) return withFileEnd(run.midi);
    auto midi = handheldMidi(run.snd);
    if (!midi) {
        printLine(stderr, path + ": the handheld's MIDI file does not fit a track");
        status = kExitSourceError;
    }
    return midi;
}

}  // namespace tone::kit

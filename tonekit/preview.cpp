#include "tonekit/preview.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "report/diagnostic_line.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "common/file_end.h"
#include "report/handheld_midi.h"
#include "tonekit/console.h"
#include "report/tune_lines.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

std::optional<std::vector<std::uint8_t>> handheldMidiFile(std::span<const std::uint8_t> snd) {
    auto midi = handheldMidi(snd);
    if (!midi) return std::nullopt;
    return withFileEnd(std::move(*midi));
}

std::optional<std::vector<std::uint8_t>> previewMidi(const std::string& path, Timing timing, int& status) {
    status = kExitNormal;
    const auto kind = sourceKindOf(path);
    if (kind == SourceKind::Midi || !kind) {
        if (timing == Timing::Handheld) {
            printError(path, "--device needs an .mml or .snd file, whose SND streams it plays");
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
        for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
        status = exitStatusOf(*run.error);
        return std::nullopt;
    }
    if (timing == Timing::AsWritten) return withFileEnd(run.midi);
    auto midi = handheldMidiFile(run.snd);
    if (!midi) {
        printError(path, "the handheld's MIDI file does not fit a track");
        status = kExitSourceError;
    }
    return midi;
}

}  // namespace tone::kit

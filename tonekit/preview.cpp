/*
 * Chooses the MIDI bytes to hear by the source's kind and the requested timing. A stored MIDI file
 * is read under a size limit, while an .mml or .snd source goes through runTune, whose report
 * supplies either its MIDI bytes or the SND streams that handheldMidiFile builds from. Failures
 * print their diagnostics here and leave the exit status in `status`.
 */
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

// Prints nothing when no MIDI file can be built, so the caller has to word the failure.
std::optional<std::vector<std::uint8_t>> handheldMidiFile(std::span<const std::uint8_t> snd) {
    auto midi = handheldMidi(snd);
    if (!midi) return std::nullopt;
    return withFileEnd(std::move(*midi));
}

std::optional<std::vector<std::uint8_t>> previewMidi(const std::string& path, Timing timing, int& status) {
    status = kExitNormal;
    const auto kind = sourceKindOf(path);
    // A name of no known kind is read as MIDI too, so past this branch *kind is Mml or Snd, as
    // runTune requires.
    if (kind == SourceKind::Midi || !kind) {
        if (timing == Timing::Handheld) {
            printError(path, "--device needs an .mml or .snd file, whose SND streams it plays");
            status = kExitRuntimeFailure;
            return std::nullopt;
        }
        // The player takes no larger MIDI file; a larger one is not read whole.
        constexpr std::size_t kLargestMidiFile = std::size_t{16} << 20;
        auto file = readStoredFile(path, kLargestMidiFile);
        if (!file) {
            printLine(stderr, diagnosticLine(path, file.error()));
            status = kExitRuntimeFailure;
            return std::nullopt;
        }
        // A file of exactly 16777216 bytes still counts as whole; one byte more is refused.
        if (!file->whole) {
            printError(path, "larger than 16 MiB: not the MIDI file of a tune");
            status = kExitRuntimeFailure;
            return std::nullopt;
        }
        return std::move(file->bytes);
    }
    const TuneRun run = runTune(path, *kind);
    if (run.error) {
        for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
        status = exitStatusOf(*run.error);
        return std::nullopt;
    }
    if (timing == Timing::AsWritten) return withFileEnd(run.midi);
    auto midi = handheldMidiFile(run.snd);
    // `status` still says normal here, so it must be set before the empty result is returned.
    if (!midi) {
        printError(path, "the handheld's MIDI file does not fit a track");
        status = kExitSourceError;
    }
    return midi;
}

}  // namespace tone::kit

// tonekit mml2snd and snd2mml: each file through the same steps as in
// tonewright and toneback, a line on standard output for each success and
// the diagnostics on standard error.

#include <algorithm>

#include <cerrno>

#include "shell/batch_outputs.h"
#include "shell/mml_conversion.h"
#include "shell/snd_conversion.h"
#include "report/diagnostic_line.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "shell/rendered_file.h"
#include "system/file_identity.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/each_file.h"
#include "report/tune_lines.h"
#include "tonekit/tune_run.h"
#include "tonekit/playback.h"
#include "tonekit/preview.h"
#include "tonekit/source_names.h"

namespace tone::kit {

namespace {

// The handheld's timing of the SND file of the conversion.
int playHandheld(const ConversionPaths& paths, const TuneReport& report, bool fromMml) {
    const std::string& snd = fromMml ? paths.firstOutput : paths.source;
    const auto midi = handheldMidiFile(report.snd);
    if (!midi) {
        printError(snd, "the handheld's MIDI file does not fit a track");
        return kExitSourceError;
    }
    const TemporaryFile file(*midi, ".mid");
    if (file.path().empty()) {
        printError(snd, "cannot write a temporary MIDI file");
        return kExitRuntimeFailure;
    }
    return playMidi(file.path(), paths.midi);
}

int convertOne(const Invocation& invocation, const std::string& source, BatchOutputs& batch) {
    const bool fromMml = invocation.command == Command::Mml2snd;
    const SourceKind wanted = fromMml ? SourceKind::Mml : SourceKind::Snd;
    if (sourceKindOf(source) != wanted) {
        printError(source, std::string("not ") + (fromMml ? "an MML" : "an SND") + " file: the name must end in " +
                               (fromMml ? ".mml" : ".snd"));
        return kExitRuntimeFailure;
    }
    const ConversionPaths paths =
        placedPaths(fromMml ? mmlConversionPaths(source) : sndConversionPaths(source), invocation.outputDir);
    // An MML file next to an SND file is very often the author's own source.
    if (!fromMml && !invocation.force && nameExists(paths.firstOutput)) {
        printError(paths.firstOutput, "already exists; not replaced (-f replaces it)");
        return kExitRuntimeFailure;
    }
    // Playback into a file must not write over a file of the conversion, and
    // a later file of the call must not replace what an earlier one wrote.
    auto free = invocation.play ? refuseRenderingOverConversion(paths, renderedPlaybackFile())
                                : std::expected<void, Error>{};
    if (free) free = batch.begin({paths.firstOutput, paths.midi});
    if (!free && free.error().step == RunStep::OutputOfEarlierSource) {
        // The source is the one refused; its output names why.
        printError(source, "not converted: its output " + displayPath(free.error().path) +
                               " was already written for an earlier file of this call");
        return exitStatusOf(free.error());
    }
    if (!free) {
        printLine(stderr, diagnosticLine(source, free.error()));
        return exitStatusOf(free.error());
    }
    QuietView view;
    TuneRun run;
    run.path = source;
    run.kind = wanted;
    // The check above is repeated by the MML file's commit itself, which
    // takes the name only if an author's text has not appeared there since.
    const auto converted = fromMml ? convertMmlFile(paths, view, systemFileSystem(), &run)
                                   : convertSndFile(paths, view, systemFileSystem(), &run,
                                                    invocation.force ? Replace::Allowed : Replace::Never);
    batch.end();
    if (!converted && converted.error().step == RunStep::RenameOutput && converted.error().number == EEXIST &&
        !fromMml && !invocation.force) {
        printError(paths.firstOutput, "already exists; not replaced (-f replaces it)");
        return kExitRuntimeFailure;
    }
    if (!converted) {
        run.error = converted.error();  // a run-time failure after the run, too
        for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
        return exitStatusOf(converted.error());
    }
    if (!invocation.quiet) printLine(stdout, convertedLine(paths));
    // The warnings of check: where the handheld plays otherwise than the
    // text says, or the text is not what it seems (a comment run on over
    // LF-ended lines). --strict counts them as a fault of the source.
    const std::vector<std::string> warnings = fromMml && !invocation.noWarnings
                                                  ? warningLines(run.path, run, invocation.silenced)
                                                  : std::vector<std::string>{};
    for (const std::string& line : warnings) printLine(stderr, line);
    const int status = invocation.strict && !warnings.empty() ? kExitSourceError : kExitNormal;
    if (!invocation.play) return status;
    const int played = invocation.device ? playHandheld(paths, run, fromMml) : playMidi(paths.midi);
    return std::max(status, played);
}

}  // namespace

int runConvert(const Invocation& invocation) {
    int worst = kExitNormal;
    BatchOutputs batch;
    for (const std::string& source : invocation.files)
        worst = std::max(
            worst, runOneFile(source, [&](const std::string& file) { return convertOne(invocation, file, batch); }));
    return worst;
}

}  // namespace tone::kit

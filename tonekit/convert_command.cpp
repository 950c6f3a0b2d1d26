// tonekit mml2snd and snd2mml: each file through the same steps as in
// tonewright and toneback, a line on standard output for each success and
// the diagnostics on standard error.

#include <algorithm>
#include <optional>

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

// A source of the other conversion's kind.
int wrongKind(const std::string& source, bool fromMml) {
    printError(source, std::string("not ") + (fromMml ? "an MML" : "an SND") + " file: the name must end in " +
                           (fromMml ? ".mml" : ".snd"));
    return kExitRuntimeFailure;
}

// A source refused before its conversion, for what its outputs are.
int refused(const std::string& source, const Error& error) {
    if (error.step == RunStep::OutputOfEarlierSource) {
        // The source is the one refused; its output names why.
        printError(source, "not converted: its output " + displayPath(error.path) +
                               " was already written for an earlier file of this call");
    } else {
        printLine(stderr, diagnosticLine(source, error));
    }
    return exitStatusOf(error);
}

// A conversion that failed: in the source, or at run time after the run.
int failed(TuneRun& run, const Error& error) {
    run.error = error;
    for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
    return exitStatusOf(error);
}

// An MML file next to an SND file is very often the author's own source.
int notReplaced(const ConversionPaths& paths) {
    printError(paths.firstOutput, "already exists; not replaced (-f replaces it)");
    return kExitRuntimeFailure;
}

// The same for a conversion's failure; the MML file's commit without -f
// takes the name only if an author's text has not appeared there since.
int conversionFailed(const Invocation& invocation, const ConversionPaths& paths, TuneRun& run, const Error& error) {
    if (error.step == RunStep::RenameOutput && error.number == EEXIST && invocation.command == Command::Snd2mml &&
        !invocation.force)
        return notReplaced(paths);
    return failed(run, error);
}

// The lines of a conversion whose outputs are in place.
int convertedLines(const Invocation& invocation, const ConversionPaths& paths, const TuneRun& run, bool fromMml) {
    if (!invocation.quiet) printLine(stdout, convertedLine(paths));
    // The warnings of check: where the handheld plays otherwise than the
    // text says, or the text is not what it seems (a comment run on over
    // LF-ended lines). --strict counts them as a fault of the source.
    const std::vector<std::string> warnings = fromMml && !invocation.noWarnings
                                                  ? warningLines(run.path, run, invocation.silenced)
                                                  : std::vector<std::string>{};
    for (const std::string& line : warnings) printLine(stderr, line);
    return invocation.strict && !warnings.empty() ? kExitSourceError : kExitNormal;
}

int convertOne(const Invocation& invocation, const std::string& source, BatchOutputs& batch) {
    const bool fromMml = invocation.command == Command::Mml2snd;
    const SourceKind wanted = fromMml ? SourceKind::Mml : SourceKind::Snd;
    if (sourceKindOf(source) != wanted) return wrongKind(source, fromMml);
    const ConversionPaths paths =
        placedPaths(fromMml ? mmlConversionPaths(source) : sndConversionPaths(source), invocation.outputDir);
    if (!fromMml && !invocation.force && nameExists(paths.firstOutput)) return notReplaced(paths);
    // Playback into a file must not write over a file of the conversion, and
    // a later file of the call must not replace what an earlier one wrote.
    auto free = invocation.play ? refuseRenderingOverConversion(paths, renderedPlaybackFile())
                                : std::expected<void, Error>{};
    if (free) free = batch.begin({paths.firstOutput, paths.midi});
    if (!free) return refused(source, free.error());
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
    if (!converted) return conversionFailed(invocation, paths, run, converted.error());
    const int status = convertedLines(invocation, paths, run, fromMml);
    if (!invocation.play) return status;
    const int played = invocation.device ? playHandheld(paths, run, fromMml) : playMidi(paths.midi);
    return std::max(status, played);
}

// A batch without playback, each file's outputs put in place once the next
// file's are written: by then their data is on its way to the device, so
// that renaming them over the earlier outputs waits for none of it
// (FileSystem::writeAhead). The lines come in the files' order all the
// same, as each file's are printed before anything of the next.
class Batch {
public:
    explicit Batch(const Invocation& invocation)
        : invocation_(invocation), fromMml_(invocation.command == Command::Mml2snd) {}

    // Everything of convertOne up to putting the outputs in place; the
    // status comes with settle.
    int stage(const std::string& source) {
        if (sourceKindOf(source) != (fromMml_ ? SourceKind::Mml : SourceKind::Snd)) {
            settle();
            return wrongKind(source, fromMml_);
        }
        const ConversionPaths paths =
            placedPaths(fromMml_ ? mmlConversionPaths(source) : sndConversionPaths(source), invocation_.outputDir);
        const bool keepsAuthorsText = !fromMml_ && !invocation_.force;
        if (keepsAuthorsText) {
            settle();  // its MML file may be the one asked about
            if (nameExists(paths.firstOutput)) return notReplaced(paths);
        }
        auto claim = outputs_.claim({paths.firstOutput, paths.midi});
        if (claim && pending_ && BatchOutputs::mayShare(*claim, pending_->claim)) {
            settle();
            claim = outputs_.claim({paths.firstOutput, paths.midi});
        }
        if (!claim) {
            settle();
            return refused(source, claim.error());
        }
        QuietView view;
        TuneRun run;
        run.path = source;
        run.kind = fromMml_ ? SourceKind::Mml : SourceKind::Snd;
        auto finished = fromMml_ ? finishMmlFile(paths, view, systemFileSystem(), &run)
                                 : finishSndFile(paths, view, systemFileSystem(), &run,
                                                 keepsAuthorsText ? Replace::Never : Replace::Allowed);
        settle();
        if (!finished) {
            outputs_.settle(*claim);
            return conversionFailed(invocation_, paths, run, finished.error());
        }
        pending_.emplace(Pending{paths, std::move(run), std::move(*claim), std::move(*finished)});
        // Outputs that replace nothing have nothing to wait for.
        if (std::ranges::none_of(pending_->claim.before, [](const auto& earlier) { return earlier.has_value(); }))
            settle();
        return kExitNormal;
    }

    // Puts the waiting file's outputs in place and prints its lines.
    void settle() {
        if (!pending_) return;
        Pending pending = std::move(*pending_);
        pending_.reset();
        worst_ = std::max(worst_, runOneFile(pending.run.path, [&](const std::string&) {
                              auto placed = pending.outputs.place();
                              outputs_.settle(pending.claim);
                              if (!placed)
                                  return conversionFailed(invocation_, pending.paths, pending.run, placed.error());
                              return convertedLines(invocation_, pending.paths, pending.run, fromMml_);
                          }));
    }

    BatchOutputs& outputs() { return outputs_; }
    int worst() const { return worst_; }

private:
    struct Pending {
        ConversionPaths paths;
        TuneRun run;
        BatchOutputs::Claim claim;
        FinishedOutputs outputs;
    };

    const Invocation& invocation_;
    const bool fromMml_;
    BatchOutputs outputs_;
    std::optional<Pending> pending_;
    int worst_ = kExitNormal;
};

}  // namespace

int runConvert(const Invocation& invocation) {
    if (!invocation.play) {
        Batch batch(invocation);
        int worst = kExitNormal;
        for (std::size_t i = 0; i < invocation.files.size(); ++i) {
            const std::string& source = invocation.files[i];
            // The last file has no next one to write meanwhile.
            if (i + 1 == invocation.files.size()) {
                batch.settle();
                worst = std::max(worst, runOneFile(source, [&](const std::string& file) {
                                     return convertOne(invocation, file, batch.outputs());
                                 }));
            } else {
                worst = std::max(worst, runOneFile(source, [&](const std::string& file) { return batch.stage(file); }));
            }
        }
        batch.settle();
        return std::max(worst, batch.worst());
    }
    int worst = kExitNormal;
    BatchOutputs batch;  // with playback, each file in turn
    for (const std::string& source : invocation.files)
        worst = std::max(
            worst, runOneFile(source, [&](const std::string& file) { return convertOne(invocation, file, batch); }));
    return worst;
}

}  // namespace tone::kit

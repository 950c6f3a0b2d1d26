// Converting one MML file into its SND and MIDI files.

#include "common/texts.h"
#include "report/mml_run.h"
#include "shell/mml_conversion.h"
#include "shell/progress_fill.h"
#include "shell/responsive_source.h"
#include "shell/source_file.h"

namespace tone {

namespace {

// The run of the text, up to the outputs.
std::expected<void, Error> runMmlFile(const ConversionPaths& paths, ConversionView& view, TuneReport& report,
                                      bool keepsReport) {
    view.showPaths(paths);
    auto source = openSource(paths);
    if (!source) return std::unexpected(source.error());
    // A source of 600 bytes gives a step of 0.5 and a base of 1, so a command read at column 10 of
    // the first line fills to 20 + 1 + 5 = 26.
    MmlProgressFill progress(view, progressStepFor(static_cast<std::uint64_t>(source->size)));
    view.drawFrame();

    view.setStatus(texts::kStatusConverting);
    ResponsiveSource input(source->file, view);
    // The notes of an error read the text again; a caller that keeps no
    // report has no use for them, nor for the lone line feed.
    report = runMml({.text = input,
                     .progress = &progress,
                     .textAgain = keepsReport ? sourceAgain(paths.source) : nullptr,
                     .lookForLoneLineFeed = keepsReport});
    // The error is copied out, so a caller's report still holds it after the failure.
    if (report.error) return std::unexpected(*report.error);
    source->file.close();
    return {};
}

}  // namespace

// Both outputs are written from the bytes held in the report, so the source is no longer needed
// once runMmlFile has succeeded.
std::expected<void, Error> convertMmlFile(const ConversionPaths& paths, ConversionView& view, FileSystem& fileSystem,
                                          TuneReport* reportOut) {
    // Stands in when the caller passes no report, so the steps below need no null check;
    // runMmlFile is told separately whether the report is kept.
    TuneReport local;
    TuneReport& report = reportOut ? *reportOut : local;
    if (auto run = runMmlFile(paths, view, report, reportOut != nullptr); !run) return run;
    view.setStatus(texts::kStatusWritingSnd);
    if (auto written = writeWholeFile(paths.firstOutput, report.snd, fileSystem); !written) return written;
    view.setStatus(texts::kStatusWritingSmf);
    if (auto written = writeWholeFile(paths.midi, report.midi, fileSystem); !written) return written;
    showConverted(view);
    return {};
}

// Fails outright only while there is no finished output to hand over: an error in the run or in
// the SND file. Once the SND file is in the result, a MIDI failure travels inside it, so a caller
// must look at `failure` even when a value is returned.
std::expected<FinishedOutputs, Error> finishMmlFile(const ConversionPaths& paths, ConversionView& view,
                                                    FileSystem& fileSystem, TuneReport* reportOut) {
    TuneReport local;
    TuneReport& report = reportOut ? *reportOut : local;
    if (auto run = runMmlFile(paths, view, report, reportOut != nullptr); !run) return std::unexpected(run.error());
    FinishedOutputs outputs;
    view.setStatus(texts::kStatusWritingSnd);
    auto snd = finishWholeFile(paths.firstOutput, report.snd, fileSystem);
    if (!snd) return std::unexpected(snd.error());
    outputs.files.push_back(std::move(*snd));
    view.setStatus(texts::kStatusWritingSmf);
    // The view shows the full bar only if the MIDI file was finished as well; the result is
    // returned either way, so the finished SND file is not lost.
    if (outputs.add(finishWholeFile(paths.midi, report.midi, fileSystem))) showConverted(view);
    return outputs;
}

}  // namespace tone

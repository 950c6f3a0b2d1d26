// Converting one MML file into its SND and MIDI files.

#include "common/texts.h"
#include "report/mml_run.h"
#include "shell/mml_conversion.h"
#include "shell/progress_fill.h"
#include "shell/responsive_source.h"
#include "shell/source_file.h"

namespace tone {

std::expected<void, Error> convertMmlFile(const ConversionPaths& paths, ConversionView& view, FileSystem& fileSystem,
                                          TuneReport* reportOut) {
    view.showPaths(paths);
    auto source = openSource(paths);
    if (!source) return std::unexpected(source.error());
    MmlProgressFill progress(view, progressStepFor(static_cast<std::uint64_t>(source->size)));
    view.drawFrame();

    view.setStatus(texts::kStatusConverting);
    ResponsiveSource input(source->file, view);
    TuneReport local;
    TuneReport& report = reportOut ? *reportOut : local;
    // The notes of an error read the text again; a caller that keeps no
    // report has no use for them, nor for the lone line feed.
    report = runMml({.text = input,
                     .progress = &progress,
                     .textAgain = reportOut ? sourceAgain(paths.source) : nullptr,
                     .lookForLoneLineFeed = reportOut != nullptr});
    if (report.error) return std::unexpected(*report.error);
    source->file.close();

    view.setStatus(texts::kStatusWritingSnd);
    if (auto written = writeWholeFile(paths.firstOutput, report.snd, fileSystem); !written) return written;
    view.setStatus(texts::kStatusWritingSmf);
    if (auto written = writeWholeFile(paths.midi, report.midi, fileSystem); !written) return written;
    view.converted();
    view.fillProgress(kFullProgress);
    view.setStatus({});
    return {};
}

}  // namespace tone

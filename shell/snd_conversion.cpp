// Converting one SND file into its MML and MIDI files.

#include <memory>

#include "common/texts.h"
#include "report/snd_run.h"
#include "shell/responsive_source.h"
#include "shell/snd_conversion.h"
#include "shell/source_file.h"

namespace tone {

namespace {

// The MML text into its file, a line at a time, each with its CR LF, as
// the records were walked. After a fault in the records the lines
// written before it are kept, closed as at the end of the program; after a
// run-time failure the file is dropped (and so it is when the window is
// closed meanwhile: the view discards it).
std::expected<void, Error> appendMmlText(const std::string& text, OutputFile& mml, ConversionView& view) {
    view.outputOpened(&mml);
    view.setStatus(texts::kStatusConverting);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t lineEnd = text.find("\r\n", start);
        const std::size_t end = lineEnd == std::string::npos ? text.size() : lineEnd + 2;
        if (auto appended = mml.append(std::span(bytes + start, end - start)); !appended) {
            view.outputOpened(nullptr);
            mml.abandon();
            return appended;
        }
        start = end;
    }
    view.outputOpened(nullptr);
    return {};
}

// The run of the SND file, up to the outputs: its report has the MML text
// of a file that loaded.
std::expected<void, Error> runSndFile(const ConversionPaths& paths, ConversionView& view, TuneReport& report) {
    view.showPaths(paths);
    auto source = openSource(paths);
    if (!source) return std::unexpected(source.error());
    view.drawFrame();

    view.setStatus(texts::kStatusPreparing);
    ResponsiveSource input(source->file, view);
    report = runSnd(input);
    // A file that did not load has no MML text: no output is created.
    if (!report.mml) return std::unexpected(*report.error);
    source->file.close();
    return {};
}

}  // namespace

std::expected<void, Error> convertSndFile(const ConversionPaths& paths, ConversionView& view, FileSystem& fileSystem,
                                          TuneReport* reportOut, Replace mmlReplace) {
    TuneReport local;
    TuneReport& report = reportOut ? *reportOut : local;
    if (auto run = runSndFile(paths, view, report); !run) return run;

    auto mml = OutputFile::create(paths.firstOutput, fileSystem, mmlReplace);
    if (!mml) return std::unexpected(mml.error());
    if (auto written = appendMmlText(*report.mml, *mml, view); !written) return written;
    if (auto committed = mml->commit(); !committed) return committed;
    if (report.error) return std::unexpected(*report.error);

    view.setStatus(texts::kStatusWritingSmf);
    if (auto written = writeWholeFile(paths.midi, report.midi, fileSystem); !written) return written;
    showConverted(view);
    return {};
}

std::expected<FinishedOutputs, Error> finishSndFile(const ConversionPaths& paths, ConversionView& view,
                                                    FileSystem& fileSystem, TuneReport* reportOut, Replace mmlReplace) {
    TuneReport local;
    TuneReport& report = reportOut ? *reportOut : local;
    if (auto run = runSndFile(paths, view, report); !run) return std::unexpected(run.error());

    auto mml = OutputFile::create(paths.firstOutput, fileSystem, mmlReplace);
    if (!mml) return std::unexpected(mml.error());
    if (auto written = appendMmlText(*report.mml, *mml, view); !written) return std::unexpected(written.error());
    if (auto finished = mml->finish(); !finished) return std::unexpected(finished.error());
    FinishedOutputs outputs;
    outputs.files.push_back(std::move(*mml));
    if (report.error) {
        outputs.failure = *report.error;
        return outputs;
    }

    view.setStatus(texts::kStatusWritingSmf);
    if (outputs.add(finishWholeFile(paths.midi, report.midi, fileSystem))) showConverted(view);
    return outputs;
}

}  // namespace tone

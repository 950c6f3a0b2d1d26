/*
 * Runs a source through its conversion in memory and labels the report with a path and a kind.
 * Files and byte vectors take the same runMml and runSnd, and named() turns each report into a
 * TuneRun. A source that cannot be opened becomes a TuneRun too, so callers test only run.error.
 */
#include "tonekit/tune_run.h"

#include <memory>

#include "report/mml_run.h"
#include "report/snd_run.h"
#include "shell/source_file.h"

namespace tone::kit {

namespace {

TuneRun named(TuneReport report, std::string path, SourceKind kind) {
    TuneRun run;
    // Assigns the base part alone; path and kind are TuneRun's own and are set after it.
    static_cast<TuneReport&>(run) = std::move(report);
    run.path = std::move(path);
    run.kind = kind;
    return run;
}

TuneRun failed(Error error, const std::string& path, SourceKind kind) {
    TuneReport report;
    report.error = std::move(error);
    return named(std::move(report), path, kind);
}

}  // namespace

std::expected<std::vector<std::uint8_t>, Error> readWholeFile(const std::string& path) {
    auto source = SourceFile::open(path);
    if (!source) return std::unexpected(source.error());
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> piece(64 * 1024);
    for (;;) {
        const auto count = source->read(piece);
        if (!count) return std::unexpected(count.error());
        if (*count == 0) return bytes;
        // Only the first *count bytes belong to this read; the rest of `piece` may be left from an
        // earlier one.
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(*count));
    }
}

TuneRun runTune(const std::string& path, SourceKind kind) {
    auto source = openSource(path);
    if (!source) return failed(source.error(), path, kind);
    // Every kind but Snd is run as MML, so callers must sort out Midi first, as previewMidi does.
    if (kind == SourceKind::Snd) return named(runSnd(source->file), path, kind);
    return named(runMml({.text = source->file, .textAgain = sourceAgain(path)}), path, kind);
}

// Here `path` is only a label and is not opened: verify passes "toneback's text".
TuneRun runMmlBytes(std::string path, const std::vector<std::uint8_t>& mml) {
    return named(runMml(std::span(mml)), std::move(path), SourceKind::Mml);
}

TuneRun runSndBytes(std::string path, const std::vector<std::uint8_t>& snd) {
    return named(runSnd(std::span(snd)), std::move(path), SourceKind::Snd);
}

}  // namespace tone::kit

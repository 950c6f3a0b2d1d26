/*
 * Runs a source through its conversion in memory and labels the report with its path and kind.
 * Sources come from a file through openSource or from bytes the caller holds, and both end in
 * runSnd or runMml. readStoredFile stands apart: it returns raw bytes up to a limit, without
 * converting them.
 */
#include "tonekit/tune_run.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <span>

#include "report/mml_run.h"
#include "report/snd_run.h"
#include "shell/source_file.h"

namespace tone::kit {

namespace {

TuneRun named(TuneReport report, std::string path, SourceKind kind) {
    TuneRun run;
    // Only the TuneReport part is assigned, so the path and kind have to be set separately.
    static_cast<TuneReport&>(run) = std::move(report);
    run.path = std::move(path);
    run.kind = kind;
    return run;
}

// Gives a source that could not be opened the form of a failed conversion, so callers test only
// run.error.
TuneRun failed(Error error, const std::string& path, SourceKind kind) {
    TuneReport report;
    report.error = std::move(error);
    return named(std::move(report), path, kind);
}

}  // namespace

std::expected<StoredFile, Error> readStoredFile(const std::string& path, std::size_t largest) {
    auto source = SourceFile::open(path);
    if (!source) return std::unexpected(source.error());
    const std::optional<FileState> before = source->state();
    StoredFile file;
    // The size is only a hint for the allocation, capped at `largest`; the loop below still reads
    // until the end or the limit.
    if (before) file.bytes.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(before->size, 0, largest)));
    std::vector<std::uint8_t> piece(64 * 1024);
    for (;;) {
        const std::size_t room = largest - file.bytes.size();
        // One byte beyond `largest` tells whether the file goes on.
        const auto count = source->read(std::span(piece).first(std::min(piece.size(), room + 1)));
        if (!count) return std::unexpected(count.error());
        if (*count == 0) break;
        // With `largest` 10, a file of 10 bytes fills the room and the next read, asking for 1,
        // gets 0: whole. A file of 11 bytes can return 11, of which 10 are kept and `whole` is
        // cleared.
        if (*count > room) {
            file.bytes.insert(file.bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(room));
            file.whole = false;
            break;
        }
        file.bytes.insert(file.bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(*count));
    }
    const std::optional<FileState> after = source->state();
    if (!before || !after) return std::unexpected(Error::system(RunStep::ReadSource, errno, path));
    // Compared after the loop, so a file cut at the limit is checked for changes as well.
    if (*before != *after) return std::unexpected(Error::system(RunStep::SourceChanged, 0, path));
    file.state = *after;
    return file;
}

TuneRun runTune(const std::string& path, SourceKind kind) {
    auto source = openSource(path);
    if (!source) return failed(source.error(), path, kind);
    // Any kind other than Snd is run as MML text, so a Midi source must be kept out by the caller.
    if (kind == SourceKind::Snd) return named(runSnd(source->file), path, kind);
    return named(runMml({.text = source->file, .textAgain = sourceAgain(path)}), path, kind);
}

// The path only labels the report here; the bytes alone are converted.
TuneRun runMmlBytes(std::string path, const std::vector<std::uint8_t>& mml) {
    return named(runMml(std::span(mml)), std::move(path), SourceKind::Mml);
}

TuneRun runSndBytes(std::string path, const std::vector<std::uint8_t>& snd) {
    return named(runSnd(std::span(snd)), std::move(path), SourceKind::Snd);
}

}  // namespace tone::kit

// tonekit import FILE.mid...: each MIDI file made into FILE.mml for the
// handheld, proven by tonewright's own conversion of the text; with
// --convert its SND and MIDI files too; with --list only what the file holds.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "report/diagnostic_line.h"
#include "report/import_lines.h"
#include "report/import_run.h"
#include "report/tune_lines.h"
#include "shell/batch_outputs.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "shell/import_outputs.h"
#include "system/file_identity.h"
#include "system/source_file.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/source_names.h"

namespace tone::kit {

namespace {

// A MIDI file is held whole while it is imported; none of any tune comes
// near this size, and a larger one is refused rather than read.
constexpr std::size_t kLargestMidiFile = 64 << 20;

// Reads the whole text as a decimal int or gives nullopt. std::from_chars skips no blanks and
// takes no plus sign, and the test of the end pointer refuses anything left over: "12" gives 12
// and "-3" gives -3, while "+12", "12x", an empty text and a number too large for int give
// nullopt.
std::optional<int> numberOf(std::string_view text) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The choices of the command line, or the text of a usage error.
std::expected<import::ImportOptions, std::string> optionsOf(const Invocation& invocation) {
    import::ImportOptions options;
    // Both bounds are inclusive. Text that is no number and a number out of range come back as the
    // same nullopt, so each option needs only one message for both.
    const auto within = [](std::string_view text, int low, int high) -> std::optional<int> {
        const auto value = numberOf(text);
        return value && *value >= low && *value <= high ? value : std::nullopt;
    };
    // An empty string stands for an option that was not given. It leaves the default of
    // ImportOptions in place, here and in the choices below.
    if (!invocation.track.empty()) {
        options.track = within(invocation.track, 1, 65535);
        if (!options.track) return std::unexpected("--track takes a track number from 1 (see --list)");
    }
    if (!invocation.channel.empty()) {
        options.channel = within(invocation.channel, 1, 16);
        if (!options.channel) return std::unexpected("--channel takes a channel from 1 to 16");
    }
    if (invocation.voice == "lowest")
        options.voice = import::VoiceRule::Lowest;
    else if (invocation.voice == "first")
        options.voice = import::VoiceRule::First;
    else if (!invocation.voice.empty() && invocation.voice != "highest")
        return std::unexpected("--voice takes highest, lowest or first");
    // The word auto is treated like an absent option: octaves stays unset by the command line and
    // the import chooses the shift.
    if (!invocation.transpose.empty() && invocation.transpose != "auto") {
        options.octaves = within(invocation.transpose, -10, 10);
        if (!options.octaves) return std::unexpected("--transpose takes auto or whole octaves from -10 to 10");
    }
    if (invocation.quantize == "off") {
        // Turning quantizing off is stored as the finest grid, because leaving the grid unset
        // already means auto.
        options.grid = import::kFinestGrid;
    } else if (!invocation.quantize.empty() && invocation.quantize != "auto") {
        options.grid = within(invocation.quantize, 1, import::kFinestGrid);
        // The order of the tests matters: the grid is read only once it is known to hold a value,
        // and the lower bound of 1 keeps the remainder from dividing by zero. With a finest grid
        // of 192, 16 passes because it goes in 12 times, while 20 leaves 12 over and is refused.
        if (!options.grid || import::kFinestGrid % *options.grid != 0)
            return std::unexpected(
                "--quantize takes auto, off or a note value that divides 192 (4, 8, 12, 16, 24, 32, 48, 64, 96)");
    }
    if (!invocation.part.empty()) {
        const auto part = within(invocation.part, 1, 1 << 20);
        if (!part) return std::unexpected("--part takes a part number from 1");
        options.part = *part;
    }
    return options;
}

// The whole file, refused when it is no regular file or larger than a MIDI
// file may be.
std::expected<std::vector<std::uint8_t>, std::string> readMidi(const std::string& path) {
    auto source = SourceFile::open(path);
    if (!source) return std::unexpected(diagnosticLine(path, source.error()));
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> piece(64 * 1024);
    // The limit is tested after each piece, so at most one piece of 64 KiB is held beyond it; a
    // file of exactly 64 MiB still passes. A count of zero is the end of the file. The errors
    // returned are finished diagnostic lines, which importOne prints unchanged.
    for (;;) {
        const auto count = source->read(piece);
        if (!count) return std::unexpected(diagnosticLine(path, count.error()));
        if (*count == 0) return bytes;
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(*count));
        if (bytes.size() > kLargestMidiFile)
            return std::unexpected(diagnosticLine(path, "error", "larger than 64 MiB: not imported"));
    }
}

std::string keyText(int key) { return std::to_string(key); }

// Prints a line for each pair of track and channel that has notes, and writes no file. With quiet
// only the heading line is dropped, since the list itself is what was asked for.
int listOne(const std::string& path, const std::vector<std::uint8_t>& bytes, bool quiet) {
    const auto listing = import::listMidi(bytes);
    if (!listing) {
        printLine(stderr, importFaultLine(path, listing.error()));
        return kExitSourceError;
    }
    char division[64];
    std::snprintf(division, sizeof division,
                  listing->timeCode ? "%g ticks per half second" : "%g ticks per quarter note",
                  listing->ticksPerQuarter);
    if (!quiet)
        printLine(stdout, displayPath(path) + ": format " + std::to_string(listing->format) + ", " + division + ", " +
                              std::to_string(listing->trackNames.size()) + " track" +
                              (listing->trackNames.size() == 1 ? "" : "s"));
    // The outer loop runs over tracks, not parts, so that a track without notes still gets its
    // line. Tracks, channels and programs are counted from 0 in the listing and shown from 1, so
    // the numbers printed are those that --track and --channel take.
    for (std::size_t track = 0; track < listing->trackNames.size(); ++track) {
        std::string head = "  track " + std::to_string(track + 1);
        if (!listing->trackNames[track].empty()) head += " \"" + displayPath(listing->trackNames[track]) + "\"";
        bool any = false;
        for (std::size_t i = 0; i < listing->parts.size(); ++i) {
            const import::MidiPart& part = listing->parts[i];
            if (part.track != static_cast<int>(track)) continue;
            any = true;
            std::string line = head + ", channel " + std::to_string(part.channel + 1) + ": " +
                               std::to_string(part.notes) + (part.notes == 1 ? " note" : " notes") + ", keys " +
                               keyText(part.lowest) + " to " + keyText(part.highest);
            if (part.channel == kDrumChannel)
                line += ", drums";
            else if (part.program >= 0)
                line += ", program " + std::to_string(part.program + 1) + " " + std::string(part.instrument);
            // melody is an index into parts, not a track number, so the mark falls on one line at
            // most.
            if (listing->melody == i) line += " (the default voice)";
            printLine(stdout, line);
        }
        if (!any) printLine(stdout, head + ": no notes");
    }
    return kExitNormal;
}

// Imports one file and returns its exit status. Everything that can refuse the file by its name or
// its outputs comes first, then the import runs in memory, and files are written only once the
// text is known to convert. After batch.begin has succeeded, every way out must call batch.end.
int importOne(const Invocation& invocation, const import::ImportOptions& chosen, const std::string& source,
              BatchOutputs& batch) {
    if (sourceKindOf(source) != SourceKind::Midi) {
        printError(source, "not a MIDI file: the name must end in .mid");
        return kExitRuntimeFailure;
    }
    const auto bytes = readMidi(source);
    if (!bytes) {
        printLine(stderr, bytes.error());
        return kExitRuntimeFailure;
    }
    // Listing leaves before the outputs are looked at, so it works even where an MML file of that
    // name exists.
    if (invocation.list) return listOne(source, *bytes, invocation.quiet);

    ConversionPaths paths =
        placedPaths({source, withExtension(source, ".mml"), withExtension(source, ".mml")}, invocation.outputDir);
    const std::string mml = paths.firstOutput;
    // The SND and MIDI names are derived from the MML path after it was placed, so they follow it
    // into the folder of -o.
    const ConversionPaths converted = mmlConversionPaths(mml);
    // An MML file of the tune's name is very often the author's own text.
    if (!invocation.force && nameExists(mml)) {
        printError(mml, "already exists; not replaced (-f replaces it)");
        return kExitRuntimeFailure;
    }
    std::vector<std::string> outputs{mml};
    if (invocation.convert) outputs.insert(outputs.end(), {converted.firstOutput, converted.midi});
    // With --convert and no -o, tune.mid would give tune.mml, tune.snd and tune.mid, and the last
    // of these is the source itself.
    for (const std::string& output : outputs)
        if (sameFile(output, source)) {
            printError(output,
                       "would replace the MIDI file imported; not written (-o DIR writes the outputs elsewhere)");
            return kExitRuntimeFailure;
        }
    if (const auto free = batch.begin(outputs); !free) {
        printLine(stderr, diagnosticLine(source, free.error()));
        return exitStatusOf(free.error());
    }

    import::ImportOptions options = chosen;
    // The options are shared by all sources of the run, so the name of this one goes into a copy.
    options.sourceName = std::filesystem::path(source).filename().string();
    const ImportRun run = tone::runImport(*bytes, options);
    if (run.fault) {
        batch.end();
        printLine(stderr, importFaultLine(source, *run.fault));
        return kExitSourceError;
    }
    if (!run.tune.accepted()) {
        // The text is the import's own: a fault in it is a fault of the import.
        batch.end();
        for (const std::string& line : errorLines(mml, run.tune)) printLine(stderr, line);
        printLine(stderr, diagnosticLine(source, "error", "the imported text does not convert: not written"));
        return kExitSourceError;
    }
    const auto written =
        writeImportFiles(converted, run, invocation.convert ? ImportFiles::TextAndConversion : ImportFiles::Text);
    // Called before the result is examined, so that success and failure both close the batch.
    batch.end();
    if (!written) {
        printLine(stderr, diagnosticLine(source, written.error()));
        return exitStatusOf(written.error());
    }

    const std::vector<std::string> warnings =
        invocation.noWarnings ? std::vector<std::string>{} : importWarningLines(source, run, invocation.silenced);
    for (const std::string& line : warnings) printLine(stderr, line);
    if (!invocation.quiet) printLine(stdout, importSummaryLine(source, mml, run));
    // Under --strict a warning changes only the status: the files are already written and the
    // summary printed. With -w the list is empty, so nothing is left for --strict to count.
    return invocation.strict && !warnings.empty() ? kExitSourceError : kExitNormal;
}

}  // namespace

int runImport(const Invocation& invocation) {
    // The options are checked once, before any file is opened, so a usage error leaves every
    // source untouched.
    const auto options = optionsOf(invocation);
    if (!options) return usageError(options.error());
    int worst = kExitNormal;
    BatchOutputs batch;
    // A failed source does not stop the ones after it; the highest status is kept.
    for (const std::string& source : invocation.files)
        worst = std::max(worst, importOne(invocation, *options, source, batch));
    return worst;
}

}  // namespace tone::kit

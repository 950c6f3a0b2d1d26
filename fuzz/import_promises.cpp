/*
 * Imports the bytes once and checks the outcome in steps: a fault needs only a text, while an
 * accepted import has its text, figures and stream size checked. The bytes are then imported a
 * second time for sameness, and the resulting MIDI file is imported in turn to compare the notes.
 * The first check to fail names the broken promise.
 */
#include "fuzz/import_promises.h"

#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/byte_source.h"
#include "report/import_run.h"
#include "snd/snd_format.h"
#include "snd/snd_reader.h"
#include "snd/snd_record_walk.h"

namespace tone::fuzz {

namespace {

// Every line ends in CR LF, and every byte is printable ASCII.
std::optional<std::string> checkText(std::string_view text) {
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        if (end == std::string_view::npos) return "a line without CR LF";
        // A lone CR or LF fails here as well, being below 0x20. Bytes from 0x80 up fail whether
        // char is signed or not: as negative values or as values above 0x7E.
        for (const char c : text.substr(0, end))
            if (c < 0x20 || c > 0x7E) return "a byte outside printable ASCII";
        text.remove_prefix(end + 2);
    }
    return std::nullopt;
}

// The notes of an SND file: pitch code and length index, in order.
std::vector<std::pair<int, int>> notesOf(const Bytes& sndFile) {
    std::vector<std::pair<int, int>> notes;
    SpanSource source(sndFile);
    auto reader = std::make_unique<SndReader>();
    // A file that does not load gives no notes; a bad record further on ends the list but keeps
    // the notes before it.
    if (!reader->load(source)) return notes;
    SndRecordWalk walk(*reader);
    for (;;) {
        const auto record = walk.nextRecord();
        if (!record || record->kind == SndRecord::Kind::End) break;
        // A note whose length has no index is kept with -1, so it still counts in the comparison.
        if (record->kind == SndRecord::Kind::Note)
            notes.emplace_back(record->pitchCode, walk.lengthIndex(*record).value_or(-1));
    }
    return notes;
}

}  // namespace

std::optional<std::string> checkImportPromises(std::span<const std::uint8_t> file) {
    const ImportRun run = runImport(file, {});
    if (run.fault) {
        if (run.fault->text.empty()) return "a fault without a text";
        return std::nullopt;
    }
    if (!run.tune.accepted()) return "tonewright refuses the imported text:\n" + run.import.mml;
    if (auto broken = checkText(run.import.mml)) return *broken;
    const auto& figures = run.import.figures;
    if (figures.notesOfVoice > figures.notesInFile) return "a voice of more notes than the file";
    if (!run.tune.profile || run.tune.profile->streamBytes[0] > snd::kStreamCapacity) return "a stream over capacity";
    if (runImport(file, {}).import.mml != run.import.mml) return "a second import gives another text";
    // The MIDI file of the text: its notes come back.
    const ImportRun again = runImport(run.tune.midi, {});
    if (again.fault) return "the MIDI file of the imported text does not import: " + again.fault->text;
    if (!again.tune.accepted()) return "the MIDI file of the imported text imports into text that does not convert";
    // Only pitch codes and length indices are compared; tempos and rests are not.
    if (notesOf(again.tune.snd) != notesOf(run.tune.snd)) return "the MIDI file of the imported text has other notes";
    return std::nullopt;
}

}  // namespace tone::fuzz

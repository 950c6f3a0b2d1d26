#pragma once
// Everything one run of a tune gives a front end: the bytes of the files that
// the conversion writes, the first fault with its place and notes, the
// warnings, the figures of the SND streams, and where each event of the text
// went. The desktop programs, tonekit, the tests and the fuzz checks all take
// it from the same two runs (report/mml_run.h, report/snd_run.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/error.h"
#include "convert/play_warnings.h"
#include "mml/error_notes.h"
#include "mml/mml_event_watcher.h"
#include "report/warning_kind.h"
#include "snd/snd_profile.h"

namespace tone {

using Bytes = std::vector<std::uint8_t>;

// One tempo, note or rest of an MML text, in the order of the text: record
// number i + 1 of both streams.
struct TuneEvent {
    enum class Kind : std::uint8_t { Tempo, Note, Rest };
    TextPlace at;                // the command byte that began it
    std::int64_t endColumn = 0;  // just after its last byte, on the same line
    Kind kind = Kind::Note;
    std::array<std::size_t, 2> sndEnd{};  // each stream's size after its record
    std::size_t midiEnd = 0;              // the MIDI file's size after its events
};

// A warning about an accepted tune, worded in UTF-8: at a place in the text,
// or about the whole tune.
struct TuneWarning {
    WarningKind kind = WarningKind::TempoRow;
    std::optional<TextPlace> at;
    std::int64_t endColumn = 0;  // just after what it marks, on the line of `at`; 0 when not known
    std::string text;
};

struct TuneReport {
    // The first fault, as the conversion reports it; of what follows only
    // `snd` and `mml` of an SND source can be there then.
    std::optional<Error> error;
    std::vector<ErrorNote> notes;  // the usual causes of an error 1 of an MML text

    // The SND file without its closing 0x1A: an MML source's when accepted;
    // an SND source's streams as loaded, once the file has loaded.
    Bytes snd;
    // SND sources, once the file has loaded: toneback's MML text, each line
    // with its CR LF; after a fault in the records, the lines written before
    // it, which the partial MML file keeps.
    std::optional<std::string> mml;

    // Of an accepted tune:
    Bytes midi;  // the MIDI file without its closing 0x1A
    std::optional<SndProfile> profile;
    double midiSeconds = 0;  // how long the MIDI file plays
    // Every warning, in the order the lines show them (report/tune_lines.h).
    std::vector<TuneWarning> warnings;

    // MML sources:
    std::vector<PlayWarning> playWarnings;
    std::optional<TextPlace> loneLineFeed;  // the first LF without CR, when looked for
    std::vector<TuneEvent> events;

    bool accepted() const { return !error; }
};

}  // namespace tone

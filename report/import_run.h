#pragma once
// The run of a MIDI import: the file made into MML text (import/), and that
// text run through tonewright's conversion like any other (report/mml_run.h),
// so that what the import promises (text that converts, fits and plays) is
// proven on every import, and the front end shows the same report.

#include <cstdint>
#include <optional>
#include <span>

#include "import/midi_import.h"
#include "report/tune_report.h"

namespace tone {

struct ImportRun {
    // Why the file gave no text; then nothing else is there.
    std::optional<import::ImportFault> fault;
    import::ImportResult import;
    // The text's run: its SND and MIDI files, figures and any error.
    TuneReport tune;
    // What the import changed that the author should know, as warnings of
    // the file (the text's own warnings are the text's, for check to say).
    std::vector<TuneWarning> warnings;

    bool accepted() const { return !fault && tune.accepted(); }
};

ImportRun runImport(std::span<const std::uint8_t> midiFile, const import::ImportOptions& options);

}  // namespace tone

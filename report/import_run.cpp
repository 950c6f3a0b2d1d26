/*
 * Imports a MIDI file as MML text, then runs that text through runMml, so one ImportRun holds both
 * results. A fault of the import ends the run before any text is converted; an error in the text
 * itself shows up in `tune` instead.
 */
#include "report/import_run.h"

#include "report/mml_run.h"

namespace tone {

namespace {

WarningKind kindOf(import::ImportWarning::Kind kind) {
    using Kind = import::ImportWarning::Kind;
    switch (kind) {
        case Kind::Pattern: return WarningKind::MidiPattern;
        case Kind::Fold: return WarningKind::OctaveFold;
        case Kind::Cut: return WarningKind::TuneCut;
        case Kind::ShortNotes: return WarningKind::ShortNotes;
        case Kind::LongNotes: return WarningKind::LongNotes;
        case Kind::TimeCode: return WarningKind::TimeCode;
    }
    // Only a value outside the enum gets here; a new import kind needs its own case above.
    return WarningKind::TuneCut;
}

}  // namespace

ImportRun runImport(std::span<const std::uint8_t> midiFile, const import::ImportOptions& options) {
    ImportRun run;
    auto imported = import::importMidi(midiFile, options);
    if (!imported) {
        run.fault = std::move(imported.error());
        return run;
    }
    run.import = std::move(*imported);
    // Refers to the text inside `run`, so it must be taken after the result has been moved there.
    const std::string& text = run.import.mml;
    run.tune = runMml(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    for (const import::ImportWarning& warning : run.import.warnings)
        run.warnings.push_back({.kind = kindOf(warning.kind), .at = std::nullopt, .text = warning.text});
    return run;
}

}  // namespace tone

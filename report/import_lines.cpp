/*
 * Words the outcome of a MIDI import as lines for the user. A fault and the warnings take the
 * common diagnostic form, while the summary is a sentence of its own put together from the
 * import's figures. Nothing is kept between calls.
 */
#include "report/import_lines.h"

#include <cstdio>
#include <cstdlib>

#include "report/diagnostic_line.h"
#include "report/tune_lines.h"

namespace tone {

namespace {

// The sign gives the direction and the size the number: -2 gives ", moved 2 octaves down", 1 gives
// ", moved 1 octave up", and 0 adds nothing.
std::string octavesText(int octaves) {
    if (octaves == 0) return "";
    return std::string(", moved ") + std::to_string(std::abs(octaves)) +
           (std::abs(octaves) == 1 ? " octave " : " octaves ") + (octaves > 0 ? "up" : "down");
}

}  // namespace

std::string importFaultLine(std::string_view path, const import::ImportFault& fault) {
    std::string text = fault.text;
    if (fault.offset) text += " (at byte " + std::to_string(*fault.offset) + ")";
    return diagnosticLine(path, "error", text);
}

std::string importSummaryLine(std::string_view source, std::string_view mml, const ImportRun& run) {
    const import::ImportFigures& figures = run.import.figures;
    // The fixed words take 22 characters and the terminator one, which leaves 25 for the rounded
    // figure; snprintf would cut a longer one short.
    char shift[48];
    std::snprintf(shift, sizeof shift, "onsets at most %.0f ms off", figures.largestShiftMs);
    std::string line = displayPath(source) + " -> " + displayPath(mml) + ": " + figures.voice + ", " +
                       std::to_string(figures.notesKept) + " notes kept, " + std::to_string(figures.notesDropped) +
                       " dropped, " + std::to_string(figures.notesInFile - figures.notesOfVoice) +
                       " of other voices left out; " + shift + octavesText(figures.octaves) + "; " +
                       std::to_string(figures.tempoChanges) + " tempo row" + (figures.tempoChanges == 1 ? "" : "s");
    if (figures.parts > 1) line += "; part " + std::to_string(figures.part) + " of " + std::to_string(figures.parts);
    // The capacity is added only when the converted text gave a profile.
    if (run.tune.profile) line += "; " + capacityText(*run.tune.profile);
    return line;
}

std::vector<std::string> importWarningLines(std::string_view path, const ImportRun& run, WarningKinds silenced) {
    std::vector<std::string> lines;
    for (const TuneWarning& warning : run.warnings)
        if (!silenced.has(warning.kind)) lines.push_back(warningLine(path, warning));
    return lines;
}

}  // namespace tone

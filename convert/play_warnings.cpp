/*
 * Compares each tempo, note and rest of a translated text with the tempo rows and length codes of
 * the handheld, and collects a warning where they differ. A tempo sets the class under which the
 * lengths after it are judged, so events must arrive in the order of the text.
 */
#include "convert/play_warnings.h"

namespace tone {

std::vector<int> lengthsPlayedAlike(int tempoClass, int k) {
    std::vector<int> alike;
    const int units = playUnits(noteLengthCodes[tempoClass][k]);
    for (int other = 0; other < kLengthCount; ++other)
        if (other != k && playUnits(noteLengthCodes[tempoClass][other]) == units) alike.push_back(other);
    return alike;
}

void PlayWarnings::tempo(TextPlace at, std::int64_t endColumn, int quarterNotesPerMinute) {
    const TempoRow* row = nearestTempoRow(quarterNotesPerMinute);
    if (!row) return;  // the scanner refuses such a tempo before it gets here
    // The class is taken even from a row that matches exactly, since later lengths are looked up
    // under it.
    tempoClass_ = row->tempoClass();
    if (row->tempo != quarterNotesPerMinute) {
        PlayWarning warning;
        warning.kind = PlayWarning::Kind::TempoRow;
        warning.at = at;
        warning.endColumn = endColumn;
        warning.written = quarterNotesPerMinute;
        warning.played = row->tempo;
        warning.tempoClass = tempoClass_;
        warnings_.push_back(std::move(warning));
    }
}

void PlayWarnings::note(TextPlace at, std::int64_t endColumn, int, int k) { length(at, endColumn, k); }
void PlayWarnings::rest(TextPlace at, std::int64_t endColumn, int k) { length(at, endColumn, k); }

void PlayWarnings::length(TextPlace at, std::int64_t endColumn, int k) {
    bool& warned = warned_[tempoClass_][k];
    if (warned) return;
    // Marked before the search, so a length that shares its units with no other is searched for
    // only once in its class.
    warned = true;
    std::vector<int> alike = lengthsPlayedAlike(tempoClass_, k);
    if (alike.empty()) return;
    PlayWarning warning;
    warning.kind = PlayWarning::Kind::SharedUnits;
    warning.at = at;
    warning.endColumn = endColumn;
    warning.tempoClass = tempoClass_;
    warning.k = k;
    warning.units = playUnits(noteLengthCodes[tempoClass_][k]);
    warning.alike = std::move(alike);
    warnings_.push_back(std::move(warning));
}

}  // namespace tone

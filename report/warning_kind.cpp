/*
 * Turns a warning kind into its name and back. The lookup by name compares against warningKindName
 * for each entry of kWarningKinds, so the spelling lives in one place. A new kind needs both a
 * case in the switch and an entry in that array, or its name is not found.
 */
#include "report/warning_kind.h"

namespace tone {

std::string_view warningKindName(WarningKind kind) {
    switch (kind) {
        case WarningKind::TempoRow: return "tempo-row";
        case WarningKind::SameUnits: return "same-units";
        case WarningKind::PlayTime: return "play-time";
        case WarningKind::StreamFull: return "stream-full";
        case WarningKind::LfComment: return "lf-comment";
        case WarningKind::OctaveFold: return "octave-fold";
        case WarningKind::TuneCut: return "tune-cut";
        case WarningKind::ShortNotes: return "short-notes";
        case WarningKind::LongNotes: return "long-notes";
        case WarningKind::MidiPattern: return "midi-pattern";
        case WarningKind::TimeCode: return "time-code";
    }
    return {};
}

std::optional<WarningKind> warningKindNamed(std::string_view name) {
    for (const WarningKind kind : kWarningKinds)
        if (warningKindName(kind) == name) return kind;
    return std::nullopt;
}

}  // namespace tone

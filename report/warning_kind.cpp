#include "report/warning_kind.h"

namespace tone {

std::string_view warningKindName(WarningKind kind) {
    switch (kind) {
        case WarningKind::TempoRow: return "tempo-row";
        case WarningKind::SameUnits: return "same-units";
        case WarningKind::PlayTime: return "play-time";
        case WarningKind::StreamFull: return "stream-full";
        case WarningKind::LfComment: return "lf-comment";
    }
    return {};
}

std::optional<WarningKind> warningKindNamed(std::string_view name) {
    for (const WarningKind kind : kWarningKinds)
        if (warningKindName(kind) == name) return kind;
    return std::nullopt;
}

}  // namespace tone

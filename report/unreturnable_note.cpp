#include "report/unreturnable_note.h"

#include "snd/snd_format.h"

namespace tone {

std::optional<TextPlace> firstUnreturnableNote(const TuneReport& report) {
    std::size_t start = 0;  // each event's first stream-0 byte; stream 0 opens the file
    for (const TuneEvent& event : report.events) {
        if (start < report.snd.size() && report.snd[start] == snd::kLowestPitchCode) return event.at;
        start = event.sndEnd[0];
    }
    return std::nullopt;
}

}  // namespace tone

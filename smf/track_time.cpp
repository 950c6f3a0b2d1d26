#include "smf/track_time.h"

#include "smf/midi_reader.h"
#include "smf/smf_format.h"

namespace tone {

double trackSeconds(std::span<const std::uint8_t> trackBytes) {
    MidiReader track(trackBytes);
    double seconds = 0;
    std::uint32_t perQuarter = smf::kDefaultTempo;
    // A track cut short ends the sum where its bytes end.
    std::uint32_t delta = 0;
    std::uint8_t status = 0;
    while (track.vlq(delta) && track.byte(status)) {
        seconds += delta * (perQuarter / 1e6) / double{smf::kTicksPerQuarter};
        if (status != smf::kMetaEvent) {
            if (!track.skip(2)) break;  // a note on or off: key and velocity
            continue;
        }
        std::uint8_t type = 0;
        std::uint32_t size = 0;
        if (!track.byte(type) || !track.vlq(size) || type == smf::kEndOfTrack) break;
        if (type == smf::kSetTempo && size == smf::kTempoSize) {
            if (!track.be24(perQuarter)) break;
        } else if (!track.skip(size)) {
            break;
        }
    }
    return seconds;
}

}  // namespace tone

#include "smf/track_time.h"

#include "smf/midi_reader.h"

namespace tone {

namespace {

constexpr double kTicksPerQuarter = 480.0;
constexpr std::uint32_t kDefaultPerQuarter = 500000;  // 120 quarter notes per minute

}  // namespace

double trackSeconds(std::span<const std::uint8_t> trackBytes) {
    MidiReader track(trackBytes);
    double seconds = 0;
    std::uint32_t perQuarter = kDefaultPerQuarter;
    // A track cut short ends the sum where its bytes end.
    std::uint32_t delta = 0;
    std::uint8_t status = 0;
    while (track.vlq(delta) && track.byte(status)) {
        seconds += delta * (perQuarter / 1e6) / kTicksPerQuarter;
        if (status != 0xFF) {
            if (!track.skip(2)) break;  // a note on or off: key and velocity
            continue;
        }
        std::uint8_t type = 0;
        std::uint32_t size = 0;
        if (!track.byte(type) || !track.vlq(size) || type == 0x2F) break;
        if (type == 0x51 && size == 3) {
            if (!track.be24(perQuarter)) break;
        } else if (!track.skip(size)) {
            break;
        }
    }
    return seconds;
}

}  // namespace tone

#include "smf/track_time.h"

namespace tone {

namespace {

constexpr double kTicksPerQuarter = 480.0;
constexpr std::uint32_t kDefaultPerQuarter = 500000;  // 120 quarter notes per minute

// A reader over the track that yields 0 past its end, so a track cut short
// ends the sum instead of reading beyond it.
class TrackCursor {
public:
    explicit TrackCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool atEnd() const { return pos_ >= bytes_.size(); }
    std::uint8_t take() { return pos_ < bytes_.size() ? bytes_[pos_++] : (++pos_, 0); }
    void skip(std::size_t count) { pos_ += count; }
    std::uint32_t takeVlq() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t byte = take();
            value = (value << 7) | (byte & 0x7F);
            if ((byte & 0x80) == 0) break;
        }
        return value;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace

double trackSeconds(std::span<const std::uint8_t> trackBytes) {
    TrackCursor track(trackBytes);
    double seconds = 0;
    std::uint32_t perQuarter = kDefaultPerQuarter;
    while (!track.atEnd()) {
        seconds += track.takeVlq() * (perQuarter / 1e6) / kTicksPerQuarter;
        const std::uint8_t status = track.take();
        if (status != 0xFF) {
            track.skip(2);  // a note on or off: key and velocity
            continue;
        }
        const std::uint8_t type = track.take();
        const std::uint32_t size = track.takeVlq();
        if (type == 0x2F) break;
        if (type == 0x51 && size == 3) {
            perQuarter = std::uint32_t{track.take()} << 16;
            perQuarter |= std::uint32_t{track.take()} << 8;
            perQuarter |= track.take();
        } else {
            track.skip(size);
        }
    }
    return seconds;
}

}  // namespace tone

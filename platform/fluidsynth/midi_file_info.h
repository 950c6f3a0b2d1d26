#pragma once
// What the player needs to know of a Standard MIDI File before it plays it:
// that its chunks and events are whole, where it ends, and how ticks turn
// into seconds. The walk reads only inside the bytes it is given; a file cut
// short anywhere is refused, because FluidSynth would "play" it as silence.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tone {

struct MidiFileInfo {
    struct TempoChange {
        std::uint32_t tick;
        std::uint32_t microsecondsPerQuarter;
    };

    // Ticks per quarter note; for a time-code division, ticks per second.
    std::uint32_t ticksPerQuarter = 0;
    double ticksPerSecond = 0;  // non-zero for a time-code division only
    // The tick of the latest end of track.
    std::uint32_t totalTicks = 0;
    std::uint32_t trackCount = 0;
    // In tick order; a file without tempo events plays at 120 per minute.
    std::vector<TempoChange> tempoChanges;

    double secondsAt(std::uint32_t tick) const;
    double totalSeconds() const { return secondsAt(totalTicks); }
};

// Nothing when the bytes are not a complete Standard MIDI File of format 0,
// 1 or 2. Bytes after the last track (such as a closing 0x1A) are ignored.
std::optional<MidiFileInfo> inspectMidiFile(std::span<const std::uint8_t> bytes);

}  // namespace tone

#pragma once
// Builds the event bytes of the one MIDI track of a conversion, at 480 ticks
// per quarter note (1920 per whole note). Every event is a delta time and its
// bytes; the delta of the next event is not known when a note starts, so the
// builder keeps a pending delay that rests lengthen and that the next event
// carries.

#include <array>
#include <cstdint>
#include <span>

namespace tone {

class MidiTrackBuilder {
public:
    // The track holds at most this many event bytes.
    static constexpr int kCapacity = 32001;

    // Each add returns false, and changes nothing, when the event would not
    // leave room for the end of track; the caller refuses the tune then.
    // The caller passes tempos of 4 and above (below that the microseconds
    // per quarter note do not fit in three bytes).
    [[nodiscard]] bool addTempo(int quarterNotesPerMinute);
    // A tempo given exactly, below 2^24 microseconds per quarter note.
    [[nodiscard]] bool addTempoMicroseconds(std::uint32_t perQuarterNote);
    // length in whole notes, one of the 20 table lengths.
    [[nodiscard]] bool addNote(int noteNumber, float length);
    [[nodiscard]] bool addRest(float length);
    void addEndOfTrack();

    std::span<const std::uint8_t> trackBytes() const { return {bytes_.data(), static_cast<std::size_t>(count_)}; }

    // Microseconds per quarter note as the three bytes of a set-tempo event.
    static std::array<std::uint8_t, 3> tempoBytes(int quarterNotesPerMinute);

private:
    bool hasRoomFor(int eventBytes) const;
    bool addTempoBytes(const std::array<std::uint8_t, 3>& tempo);

    std::array<std::uint8_t, kCapacity> bytes_;
    int count_ = 0;
    std::uint32_t pendingDelay_ = 0;
};

}  // namespace tone

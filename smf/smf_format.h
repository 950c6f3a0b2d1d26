#pragma once
// The words of the Standard MIDI File that the programs write and read: the
// division of their files, the events their tracks hold, and the set-tempo
// event's microseconds per quarter note, a 24-bit number in three bytes,
// most significant first.

#include <array>
#include <cstdint>

namespace tone::smf {

// Every file the programs write counts 480 ticks to a quarter note.
inline constexpr int kTicksPerQuarter = 480;
inline constexpr int kTicksPerWholeNote = 4 * kTicksPerQuarter;

inline constexpr std::uint8_t kNoteOn = 0x90;      // channel 1; velocity 0 is the note off
inline constexpr std::uint8_t kMetaEvent = 0xFF;   // then its type, its length and its bytes
inline constexpr std::uint8_t kSetTempo = 0x51;    // a meta event of kTempoSize bytes
inline constexpr std::uint8_t kEndOfTrack = 0x2F;  // a meta event of no bytes
inline constexpr std::uint8_t kTempoSize = 3;

// Microseconds per quarter note before a track's first set-tempo event:
// 120 quarter notes per minute.
inline constexpr std::uint32_t kDefaultTempo = 500000;
// The longest quarter note that the three bytes hold.
inline constexpr std::uint32_t kLongestTempo = 0xFFFFFF;

constexpr std::array<std::uint8_t, kTempoSize> tempoBytesOf(std::uint32_t microsecondsPerQuarter) {
    return {static_cast<std::uint8_t>(microsecondsPerQuarter >> 16),
            static_cast<std::uint8_t>(microsecondsPerQuarter >> 8), static_cast<std::uint8_t>(microsecondsPerQuarter)};
}

constexpr std::uint32_t tempoOf(std::uint8_t high, std::uint8_t middle, std::uint8_t low) {
    return std::uint32_t{high} << 16 | std::uint32_t{middle} << 8 | low;
}

static_assert(tempoBytesOf(kDefaultTempo) == std::array<std::uint8_t, 3>{0x07, 0xA1, 0x20} &&
              tempoOf(0x07, 0xA1, 0x20) == kDefaultTempo);

}  // namespace tone::smf

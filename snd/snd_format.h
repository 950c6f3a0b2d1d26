#pragma once
// The SND file: two streams of records describing the same tune, each ended
// by FF FF, then the byte 0x1A that closing the file adds (common/file_end.h). No header, no
// lengths, no checksum. Stream 0 says how the tune plays (tempo divisors and
// lengths in time units); stream 1 how it is written (tempo class and number,
// notation codes). The record bytes come from the tables in code_tables.h.

#include <cstdint>

namespace tone::snd {

// A stream holds at most this many bytes, its end mark included.
inline constexpr int kStreamCapacity = 2049;

inline constexpr std::uint8_t kTempoCode = 0x07;  // first stream-0 byte of a tempo record
inline constexpr std::uint8_t kRestCode = 0x56;   // 86; also the pitch code of note 108
inline constexpr std::uint8_t kEndByte = 0xFF;    // two in a row end a stream

inline constexpr int kTempoRecordSize = 4;

// A note's first byte is its pitch code: the MIDI note number minus 22.
inline constexpr int kPitchOffset = 22;
inline constexpr int kLowestPitchCode = 25;   // C- in octave 1, note 47
inline constexpr int kHighestPitchCode = 85;  // B in octave 5, note 107

constexpr bool isNotePitchCode(int code) { return code >= kLowestPitchCode && code <= kHighestPitchCode; }

}  // namespace tone::snd

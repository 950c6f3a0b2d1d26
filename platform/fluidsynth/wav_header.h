#pragma once
// The header of the WAV files that file rendering writes: 16-bit PCM,
// little-endian samples, channels interleaved. A plain RIFF header while its
// 32-bit sizes can hold the file; beyond that (about 6 h 45 min of stereo at
// 44.1 kHz) an RF64 header, whose ds64 chunk holds the sizes in 64 bits and
// whose 32-bit sizes say 0xFFFFFFFF, so that no reader is told a wrapped size.
// The number of frames is known before the first sample is written, so the
// header goes first and the file is written straight through.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tone {

inline constexpr std::uint16_t kWavBitsPerSample = 16;
inline constexpr std::size_t kRiffHeaderSize = 44;
inline constexpr std::size_t kRf64HeaderSize = 80;

std::vector<std::uint8_t> wavHeader(std::uint64_t frames, std::uint32_t sampleRate, std::uint16_t channels);

}  // namespace tone

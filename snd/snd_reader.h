#pragma once
// Loads an SND file into its two streams. The file has no header and no
// lengths: the streams are split where the raw bytes of the file hold two
// 0xFF in a row, whatever records those bytes belong to.

#include <array>
#include <cstdint>
#include <expected>
#include <span>

#include "common/byte_source.h"
#include "common/error.h"
#include "snd/snd_format.h"

namespace tone {

class SndReader {
public:
    // Loads the two streams from the input, reading it in pieces until the
    // second end mark or the input's end. A single 0x1A that is the very last
    // byte of the input is the mark that closing the file added and is not
    // loaded; a 0x1A anywhere else is data (the pitch code of C in octave 1).
    // Bytes after the second end mark are not read: they cannot change the
    // streams. Error 11 if a stream would get more than 2049 bytes; a System
    // error if the input cannot be read before the second end mark.
    std::expected<void, Error> load(ByteSource& input);

    // The bytes loaded into each stream, end marks included.
    std::span<const std::uint8_t> stream0() const { return std::span(stream0_).first(count0_); }
    std::span<const std::uint8_t> stream1() const { return std::span(stream1_).first(count1_); }

private:
    std::expected<void, Error> store(std::span<const std::uint8_t> bytes);

    std::array<std::uint8_t, snd::kStreamCapacity> stream0_{};
    std::array<std::uint8_t, snd::kStreamCapacity> stream1_{};
    std::size_t count0_ = 0;
    std::size_t count1_ = 0;
    int streamNo_ = 0;  // 0 or 1: the stream the next byte goes to; 2 or more: neither
    std::uint8_t previousByte_ = 0;
};

}  // namespace tone

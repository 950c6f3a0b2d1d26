#pragma once
// Where a byte of an SND file lies: in which stream, and in which record, for
// naming the place of a difference between two SND files by record rather
// than by offset alone.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tone {

struct SndPlace {
    bool pastStreams = false;  // the byte lies after stream 1
    int stream = 0;
    std::size_t within = 0;  // the byte's offset in its stream
    int record = 0;          // from 1, in the order of both streams
    bool endMark = false;    // the byte is in or after its stream's end mark
};

// `offset` counts from the start of the file's bytes `snd` (as loaded).
SndPlace sndPlaceOf(std::span<const std::uint8_t> snd, std::size_t offset);

}  // namespace tone

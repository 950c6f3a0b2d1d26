#pragma once
// Which record of an SND file a byte belongs to: for naming the place of a
// difference between two SND files by record rather than by offset alone.

#include <cstddef>

#include "snd/snd_streams.h"

namespace tone {

struct RecordAt {
    int record = 0;        // from 1, in the order of both streams
    bool endMark = false;  // the byte is in or after the stream's end mark
};

// stream is 0 or 1, offset counts from the start of that stream. The walk
// stops at the first record code or tempo record that it refuses; bytes from
// there on count as the end. A note's or rest's length is not judged: the
// difference being named may lie in the length bytes themselves.
RecordAt recordAt(SndStreams streams, int stream, std::size_t offset);

}  // namespace tone

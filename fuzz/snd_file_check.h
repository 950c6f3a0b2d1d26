#pragma once
// The shape of every SND file tonewright writes, checked from the bytes
// alone: two streams, each ended by FF FF and holding at most 2049 bytes,
// nothing after them, and the same records in both, each one a tempo row of
// the table or a note or rest whose bytes are the length code of the class in
// force. The records found are returned, so that a caller can hold them
// against the MIDI file made from the same text.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace tone::fuzz {

struct SndEvent {
    enum class Kind { Tempo, Note, Rest };
    Kind kind = Kind::Rest;
    int tempo = 0;      // Tempo: the table row's tempo
    int pitchCode = 0;  // Note: 25 to 86
    int k = 0;          // Note and Rest: the length index
};

// The records of `file` (the file's bytes without the 0x1A that closing
// appends), or the first broken rule.
std::expected<std::vector<SndEvent>, std::string> checkSndFile(std::span<const std::uint8_t> file);

}  // namespace tone::fuzz

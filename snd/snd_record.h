#pragma once
// One record of an SND file as the record walk yields it, and the lookup of
// its length code in the code tables.

#include <cstdint>
#include <optional>

#include "common/byte_order.h"
#include "mml/code_tables.h"

namespace tone {

// The length code collected from a note or rest: `continuations` chained
// bytes (0x40 for a note, 0x00 for a rest), the last stream-0 length byte and
// the stream-1 byte. Held by its parts rather than as a byte string: the
// chained bytes are all alike, and a chain in a damaged file can be as long
// as the stream.
struct CollectedLengthCode {
    int continuations = 0;
    std::uint8_t last = 0;
    std::uint8_t notation = 0;
};

struct SndRecord {
    enum class Kind { Tempo, Note, Rest, End };

    Kind kind = Kind::End;
    // Tempo: bytes 0, 2 and 3 of the stream-1 tempo record.
    std::uint8_t classByte = 0;
    std::uint8_t tempoLow = 0;
    std::uint8_t tempoHigh = 0;
    // Note: the first stream-0 byte, 25 to 85.
    std::uint8_t pitchCode = 0;
    // Note and Rest.
    CollectedLengthCode lengthCode;

    int tempo() const { return readLe16(tempoLow, tempoHigh); }
    // Class byte 0 is class 0; 2, and 1 as well, are class 1 (half the byte,
    // rounded away from zero).
    int tempoClass() const { return (classByte + 1) / 2; }
};

// The first length index whose code, in the given table and tempo class,
// equals the collected one. Two codes of one kind are the same byte string
// exactly when their parts are equal: the chained bytes are all alike, so
// equal lengths mean equal numbers of chained bytes.
constexpr std::optional<int> lookupLength(const LengthCodeTable& table, int tempoClass,
                                          const CollectedLengthCode& code) {
    for (int k = 0; k < kLengthCount; ++k) {
        const LengthCode& entry = table[tempoClass][k];
        if (entry.continuations == code.continuations && entry.last == code.last &&
            entry.notation == code.notation)
            return k;
    }
    return std::nullopt;
}

}  // namespace tone

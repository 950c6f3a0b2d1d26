#pragma once
// One record of an SND file as the record walk yields it, and the lookup of
// its length code in the code tables.

#include <array>
#include <cstdint>

#include <optional>

#include "common/byte_order.h"
#include "snd/code_tables.h"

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
    // Tempo: byte 2 of the stream-0 record, the unit's length in 1/64 s,
    // which is what the handheld plays by.
    std::uint8_t divisor = 0;
    // Note: the first stream-0 byte, 25 to 85.
    std::uint8_t pitchCode = 0;
    // Note and Rest.
    CollectedLengthCode lengthCode;

    int tempo() const { return readLe16(tempoLow, tempoHigh); }
    int tempoClass() const { return tempoClassOf(classByte); }
};

// What a notation byte's entry holds when it names no length.
inline constexpr int kNoLength = -1;

namespace detail {
// Whether every length of a table has its own notation byte, so that the
// byte alone finds the one entry whose code can match.
constexpr bool notationsAreDistinct(const LengthCodeTable& table) {
    for (int k = 0; k < kLengthCount; ++k)
        for (int j = 0; j < k; ++j)
            if (table[0][j].notation == table[0][k].notation) return false;
    return true;
}
static_assert(notationsAreDistinct(noteLengthCodes), "two note lengths share a notation byte");
static_assert(notationsAreDistinct(restLengthCodes), "two rest lengths share a notation byte");

// The length index that each stream-1 byte names in a table, or kNoLength.
constexpr std::array<std::int8_t, 256> indexByNotation(const LengthCodeTable& table) {
    std::array<std::int8_t, 256> index{};
    index.fill(kNoLength);
    for (int k = 0; k < kLengthCount; ++k) index[table[0][k].notation] = static_cast<std::int8_t>(k);
    return index;
}
inline constexpr auto noteIndexByNotation = indexByNotation(noteLengthCodes);
inline constexpr auto restIndexByNotation = indexByNotation(restLengthCodes);
}  // namespace detail

// The length index that a note's or rest's stream-1 byte names, or kNoLength.
constexpr int lengthIndexNamed(SndRecord::Kind kind, std::uint8_t notation) {
    return (kind == SndRecord::Kind::Rest ? detail::restIndexByNotation : detail::noteIndexByNotation)[notation];
}

// The length index whose code, in the table of the record's kind (note or
// rest) and the tempo class, equals the collected one, or kNoLength. Two
// codes of one kind are the same byte string exactly when their parts are
// equal: the chained bytes are all alike, so equal lengths mean equal numbers
// of chained bytes.
constexpr std::optional<int> lookupLength(SndRecord::Kind kind, int tempoClass, const CollectedLengthCode& code) {
    const int k = lengthIndexNamed(kind, code.notation);
    if (k == kNoLength) return std::nullopt;
    const LengthCode& entry = (kind == SndRecord::Kind::Rest ? restLengthCodes : noteLengthCodes)[tempoClass][k];
    if (entry.continuations != code.continuations || entry.last != code.last) return std::nullopt;
    return k;
}

}  // namespace tone

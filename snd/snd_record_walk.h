#pragma once
// The record walk over the two streams of an SND file, and the rule of which
// records the conversion accepts. Stream 0 and stream 1 hold the same
// records, but a long note or rest takes more bytes in stream 0, so each
// stream keeps its own position. The walk never looks back. It runs once for
// every record, so it is defined here, where the conversion loop can take it
// in; only the errors are built elsewhere.

#include <cstdint>
#include <expected>
#include <limits>
#include <string_view>

#include "common/byte_order.h"
#include "common/error.h"
#include "snd/code_tables.h"
#include "snd/snd_format.h"
#include "snd/snd_record.h"
#include "snd/snd_streams.h"
#include "snd/stream_cursor.h"

namespace tone {

class SndRecordWalk {
public:
    explicit SndRecordWalk(SndStreams streams) : stream0_(streams.stream0), stream1_(streams.stream1) {}

    // The next record, with both positions moved past it; `End` consumes
    // nothing and is returned again if asked for again. Error 1 for a record
    // code that is no record, error 2 for a tempo that no MIDI tempo can hold;
    // the positions then stay at the start of the record. A tempo record sets
    // the tempo class of the records after it.
    std::expected<SndRecord, Error> nextRecord();

    // The length index of the note or rest just walked: its length code
    // looked up in the table of its kind for the current tempo class. Only
    // that class's codes count, so a code of the other class is as wrong as
    // one of no class: error 10, at the positions past the record. With
    // nextRecord's errors 1 and 2 this is the whole rule of the records that
    // a conversion accepts. A caller asks where it first needs the length
    // (toneback writes a first note's octave line before).
    std::expected<int, Error> lengthIndex(const SndRecord& sound) const;

    // An Snd error at the current positions: for what a caller refuses
    // while it walks, such as a MIDI track that is full.
    std::unexpected<Error> errorHere(int number, std::string_view text) const;

    // The length-table class of the latest tempo record; 0 before the first.
    int tempoClass() const { return tempoClass_; }
    std::int64_t pos0() const { return static_cast<std::int64_t>(stream0_.pos()); }
    std::int64_t pos1() const { return static_cast<std::int64_t>(stream1_.pos()); }

private:
    // The smallest tempo whose microseconds per quarter note fit the three
    // bytes of a MIDI tempo event, and the largest class byte.
    static constexpr int kLowestTempo = 4;
    static constexpr std::uint8_t kHighestClassByte = 0x02;

    SndRecord readTempo();
    SndRecord readSound(SndRecord::Kind kind, std::uint8_t code);
    int chainLimit(SndRecord::Kind kind, std::uint8_t notation) const;
    // Error 1 with the record code, error 2 and error 10, at the current positions.
    std::unexpected<Error> badRecord(std::uint8_t code) const;
    std::unexpected<Error> badTempo() const;
    std::unexpected<Error> badLength() const;

    StreamCursor stream0_;
    StreamCursor stream1_;
    int tempoClass_ = 0;
};

inline std::expected<SndRecord, Error> SndRecordWalk::nextRecord() {
    const std::uint8_t code = stream0_.peek();
    if (snd::isNotePitchCode(code)) return readSound(SndRecord::Kind::Note, code);
    if (code == snd::kRestCode) return readSound(SndRecord::Kind::Rest, code);
    if (code == snd::kEndByte) return SndRecord{};  // the end mark; stream 1 is not examined
    if (code != snd::kTempoCode) return badRecord(code);
    // Refused before anything of it is used: a class byte above 2 selects no
    // length table, and below 4 quarter notes per minute the MIDI tempo event
    // cannot hold the microseconds.
    if (stream1_.peek(0) > kHighestClassByte || readLe16(stream1_.peek(2), stream1_.peek(3)) < kLowestTempo)
        return badTempo();
    return readTempo();
}

inline std::expected<int, Error> SndRecordWalk::lengthIndex(const SndRecord& sound) const {
    if (const std::optional<int> k = lookupLength(sound.kind, tempoClass_, sound.lengthCode)) return *k;
    return badLength();
}

inline SndRecord SndRecordWalk::readTempo() {
    // Stream 0 holds 07 00 divisor 00, which only a player needs; stream 1
    // holds classByte 00 tempo-low tempo-high.
    SndRecord record;
    record.kind = SndRecord::Kind::Tempo;
    record.divisor = stream0_.peek(2);
    record.classByte = stream1_.peek(0);
    record.tempoLow = stream1_.peek(2);
    record.tempoHigh = stream1_.peek(3);
    stream0_.skip(snd::kTempoRecordSize);
    stream1_.skip(snd::kTempoRecordSize);
    tempoClass_ = record.tempoClass();
    return record;
}

inline int SndRecordWalk::chainLimit(SndRecord::Kind kind, std::uint8_t notation) const {
    // In class 0 the half, whole and dotted whole rests end on the pair
    // 56 00, which looks like a continuation pair, so a rest right after one
    // would be chained to it. A rest's stream-1 byte names its length and with
    // it the number of continuation pairs it has; the chain stops there.
    if (kind == SndRecord::Kind::Rest)
        if (const int k = lengthIndexNamed(kind, notation); k != kNoLength)
            return restLengthCodes[tempoClass_][k].continuations;
    return std::numeric_limits<int>::max();
}

inline SndRecord SndRecordWalk::readSound(SndRecord::Kind kind, std::uint8_t code) {
    const bool note = kind == SndRecord::Kind::Note;
    const std::uint8_t chained = note ? LengthCode::kNoteContinuation : LengthCode::kRestContinuation;
    SndRecord record;
    record.kind = kind;
    record.pitchCode = note ? code : 0;
    // Past the record code in stream 0 and its copy in stream 1.
    stream0_.skip(1);
    stream1_.skip(1);
    CollectedLengthCode& length = record.lengthCode;
    length.last = stream0_.take();
    length.notation = stream1_.take();
    // A continuation pair of 16 units repeats the record code; stream 1 has
    // one pair whatever the length.
    if (length.last != chained) return record;
    const int limit = chainLimit(kind, length.notation);
    while (length.last == chained && stream0_.peek() == code && length.continuations < limit) {
        stream0_.skip(1);
        length.last = stream0_.take();
        ++length.continuations;
    }
    return record;
}

}  // namespace tone

#include "snd/snd_record_walk.h"

#include <limits>
#include <string>

#include "common/texts.h"
#include "mml/snd_format.h"

namespace tone {

namespace {

// The smallest tempo whose microseconds per quarter note fit the three bytes
// of a MIDI tempo event.
constexpr int kLowestTempo = 4;
constexpr std::uint8_t kHighestClassByte = 0x02;
// A rest's stream-1 byte is 0x64 plus the notation code of its length.
constexpr std::uint8_t kRestNotationBias = 0x64;

// "不正なファイルです[" + the code in upper-case hexadecimal, no leading zeros + "]".
std::string badRecordText(std::uint8_t code) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text(texts::kSndBadRecord);
    if (code >= 0x10) text += kHex[code >> 4];
    text += kHex[code & 0x0F];
    text += ']';
    return text;
}

}  // namespace

std::expected<SndRecord, Error> SndRecordWalk::nextRecord() {
    const std::uint8_t code = stream0_.peek();
    if (code == snd::kEndByte) return SndRecord{};  // the end mark; stream 1 is not examined
    if (code == snd::kTempoCode) {
        // Refused before anything of it is used: a class byte above 2 selects
        // no length table, and below 4 quarter notes per minute the MIDI tempo
        // event cannot hold the microseconds.
        const std::uint8_t classByte = stream1_.peek(0);
        if (classByte > kHighestClassByte || readLe16(stream1_.peek(2), stream1_.peek(3)) < kLowestTempo)
            return std::unexpected(errorHere(2, std::string(texts::kSndBadTempo)));
        return readTempo();
    }
    if (code == snd::kRestCode) return readSound(SndRecord::Kind::Rest, code);
    if (snd::isNotePitchCode(code)) return readSound(SndRecord::Kind::Note, code);
    return std::unexpected(errorHere(1, badRecordText(code)));
}

SndRecord SndRecordWalk::readTempo() {
    // Stream 0 holds 07 00 divisor 00, which only a player needs; stream 1
    // holds classByte 00 tempo-low tempo-high.
    SndRecord record;
    record.kind = SndRecord::Kind::Tempo;
    record.classByte = stream1_.peek(0);
    record.tempoLow = stream1_.peek(2);
    record.tempoHigh = stream1_.peek(3);
    stream0_.skip(snd::kTempoRecordSize);
    stream1_.skip(snd::kTempoRecordSize);
    tempoClass_ = record.tempoClass();
    return record;
}

int SndRecordWalk::chainLimit(SndRecord::Kind kind, std::uint8_t notation) const {
    // In class 0 the half, whole and dotted whole rests end on the pair
    // 56 00, which looks like a continuation pair, so a rest right after one
    // would be chained to it. A rest's stream-1 byte names its length and with
    // it the number of continuation pairs it has; the chain stops there.
    if (kind == SndRecord::Kind::Rest && notation >= kRestNotationBias) {
        const auto k = lengthIndexOfNotation(static_cast<std::uint8_t>(notation - kRestNotationBias));
        if (k) return restLengthCodes[tempoClass_][*k].continuations;
    }
    return std::numeric_limits<int>::max();
}

SndRecord SndRecordWalk::readSound(SndRecord::Kind kind, std::uint8_t code) {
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
    const int limit = chainLimit(kind, length.notation);
    while (length.last == chained && stream0_.peek() == code && length.continuations < limit) {
        stream0_.skip(1);
        length.last = stream0_.take();
        ++length.continuations;
    }
    return record;
}

}  // namespace tone

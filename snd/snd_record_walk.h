#pragma once
// The record walk over a loaded SND file. Stream 0 and stream 1 hold the same
// records, but a long note or rest takes more bytes in stream 0, so each
// stream keeps its own position. The walk never looks back.

#include <cstdint>
#include <expected>

#include "common/error.h"
#include "snd/snd_reader.h"
#include "snd/snd_record.h"
#include "snd/stream_cursor.h"

namespace tone {

class SndRecordWalk {
public:
    explicit SndRecordWalk(const SndReader& loaded)
        : stream0_(loaded.stream0()), stream1_(loaded.stream1()) {}

    // The next record, with both positions moved past it; `End` consumes
    // nothing and is returned again if asked for again. Error 1 for a record
    // code that is no record, error 2 for a tempo that no MIDI tempo can hold;
    // the positions then stay at the start of the record. A tempo record sets
    // the tempo class of the records after it.
    std::expected<SndRecord, Error> nextRecord();

    // The length-table class of the latest tempo record; 0 before the first.
    int tempoClass() const { return tempoClass_; }
    std::int64_t pos0() const { return static_cast<std::int64_t>(stream0_.pos()); }
    std::int64_t pos1() const { return static_cast<std::int64_t>(stream1_.pos()); }

    // An SND error at the current positions.
    Error errorHere(int number, std::string text) const { return Error::snd(number, std::move(text), pos0(), pos1()); }

private:
    SndRecord readTempo();
    SndRecord readSound(SndRecord::Kind kind, std::uint8_t code);
    int chainLimit(SndRecord::Kind kind, std::uint8_t notation) const;

    StreamCursor stream0_;
    StreamCursor stream1_;
    int tempoClass_ = 0;
};

}  // namespace tone

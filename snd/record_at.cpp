/*
 * Walks the records from the start until one covers the offset in the chosen stream.
 */
#include "snd/record_at.h"

#include "snd/snd_record_walk.h"

namespace tone {

RecordAt recordAt(SndStreams streams, int stream, std::size_t offset) {
    SndRecordWalk walk(streams);
    RecordAt at;
    for (;;) {
        const auto start = static_cast<std::size_t>(stream == 0 ? walk.pos0() : walk.pos1());
        const auto record = walk.nextRecord();
        // The end takes the next number: after three records it is record 4.
        if (!record || record->kind == SndRecord::Kind::End) {
            at.endMark = true;
            ++at.record;
            return at;
        }
        ++at.record;
        const auto end = static_cast<std::size_t>(stream == 0 ? walk.pos0() : walk.pos1());
        // An opening tempo record covers offsets 0 to 3; offset 4 belongs to record 2.
        if (offset >= start && offset < end) return at;
    }
}

}  // namespace tone

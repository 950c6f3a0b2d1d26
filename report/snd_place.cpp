/*
 * Loads the bytes with SndReader, splits the offset at the end of stream 0, and asks recordAt
 * which record holds the byte.
 */
#include "report/snd_place.h"

#include <memory>

#include "snd/record_at.h"
#include "snd/snd_reader.h"

namespace tone {

SndPlace sndPlaceOf(std::span<const std::uint8_t> snd, std::size_t offset) {
    const auto loaded = std::make_unique<SndReader>();
    SpanSource input(snd);
    (void)loaded->load(input);
    SndPlace place;
    const std::size_t size0 = loaded->stream0().size();
    place.stream = offset < size0 ? 0 : 1;
    // With a stream 0 of 100 bytes, offset 130 becomes byte 30 of stream 1.
    place.within = place.stream == 0 ? offset : offset - size0;
    if (place.stream == 1 && place.within >= loaded->stream1().size()) {
        place.pastStreams = true;
        return place;
    }
    const RecordAt at = recordAt(*loaded, place.stream, place.within);
    place.record = at.record;
    place.endMark = at.endMark;
    return place;
}

}  // namespace tone

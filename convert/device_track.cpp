#include "convert/device_track.h"

#include <algorithm>
#include <string>

#include "common/texts.h"
#include "smf/smf_format.h"
#include "snd/code_tables.h"
#include "snd/snd_format.h"
#include "snd/snd_profile.h"
#include "snd/snd_record_walk.h"

namespace tone {

namespace {

// Microseconds per quarter note for one step of the divisor: a quarter note
// is 8 units of d/64 s in class 0 and 6 in class 1.
constexpr std::array<std::uint32_t, kTempoClassCount> kPerQuarterPerDivisor = {125000, 93750};

// Row 120's quarter note lasts the MIDI file's default one.
static_assert(kPerQuarterPerDivisor[0] * kDivisorBeforeAnyRow == smf::kDefaultTempo);

}  // namespace

std::expected<void, Error> buildHandheldTrack(SndStreams streams, MidiTrackBuilder& track) {
    SndRecordWalk walk(streams);
    const auto tooLarge = [&] { return walk.errorHere(error_number::kTooLarge, texts::kSmfTooLarge); };
    // The start plays as row 120, which is also the MIDI file's own default.
    if (!track.addTempoMicroseconds(kPerQuarterPerDivisor[0] * kDivisorBeforeAnyRow)) return tooLarge();
    for (;;) {
        const auto record = walk.nextRecord();
        if (!record) return std::unexpected(record.error());
        if (record->kind == SndRecord::Kind::End) break;
        if (record->kind == SndRecord::Kind::Tempo) {
            // A file that tonewright did not write may hold any divisor; the
            // tempo event holds at most 2^24 - 1 microseconds per quarter.
            const std::uint32_t divisor = record->divisor == 0 ? 1 : record->divisor;
            const std::uint32_t perQuarter =
                std::min<std::uint32_t>(kPerQuarterPerDivisor[walk.tempoClass()] * divisor, smf::kLongestTempo);
            if (!track.addTempoMicroseconds(perQuarter)) return tooLarge();
            continue;
        }
        if (const auto k = walk.lengthIndex(*record); !k) return std::unexpected(k.error());
        const int tempoClass = walk.tempoClass();
        const int units = playUnits(record->lengthCode.continuations, record->lengthCode.last);
        const float length = static_cast<float>(units) / static_cast<float>(kUnitsPerWholeNote[tempoClass]);
        const bool added = record->kind == SndRecord::Kind::Note
                               ? track.addNote(record->pitchCode + snd::kPitchOffset, length)
                               : track.addRest(length);
        if (!added) return tooLarge();
    }
    track.addEndOfTrack();
    return {};
}

}  // namespace tone

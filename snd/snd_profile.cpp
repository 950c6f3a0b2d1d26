/*
 * Walks both streams once and adds up counts, pitch range and playing time. A tempo record only
 * sets the unit length for the notes and rests after it, and the first refused record ends the
 * walk with its error instead of a partial profile.
 */
#include "snd/snd_profile.h"

#include <algorithm>

#include "snd/code_tables.h"
#include "snd/snd_format.h"
#include "snd/snd_record_walk.h"

namespace tone {

namespace {

constexpr double kDivisorSteps = 64.0;  // a divisor counts 1/64 s

}  // namespace

std::expected<SndProfile, Error> profileSnd(SndStreams streams) {
    SndProfile profile;
    profile.streamBytes = {streams.stream0.size(), streams.stream1.size()};
    SndRecordWalk walk(streams);
    double unitSeconds = kDivisorBeforeAnyRow / kDivisorSteps;
    profile.longestUnitSeconds = unitSeconds;
    for (;;) {
        const auto record = walk.nextRecord();
        if (!record) return std::unexpected(record.error());
        if (record->kind == SndRecord::Kind::End) break;
        ++profile.records;
        if (record->kind == SndRecord::Kind::Tempo) {
            ++profile.tempoChanges;
            unitSeconds = record->divisor / kDivisorSteps;
            continue;
        }
        // Only the check matters here, as the index is not used; it comes before the length code's
        // units are counted.
        if (const auto k = walk.lengthIndex(*record); !k) return std::unexpected(k.error());
        const int tempoClass = walk.tempoClass();
        profile.classUsed[tempoClass] = true;
        // Taken here rather than at the tempo record, so a tempo that no note or rest follows does
        // not count.
        profile.longestUnitSeconds = std::max(profile.longestUnitSeconds, unitSeconds);
        const int units = playUnits(record->lengthCode.continuations, record->lengthCode.last);
        profile.units += units;
        // At divisor 4 a unit is 0.0625 s, so 16 units add one second.
        profile.handheldSeconds += units * unitSeconds;
        if (record->kind == SndRecord::Kind::Rest) {
            ++profile.rests;
            continue;
        }
        ++profile.notes;
        const int note = record->pitchCode + snd::kPitchOffset;
        // The first note replaces the initial 0, which min would otherwise keep.
        profile.lowestNote = profile.notes == 1 ? note : std::min(profile.lowestNote, note);
        profile.highestNote = std::max(profile.highestNote, note);
    }
    return profile;
}

int percentFull(std::size_t streamBytes) { return static_cast<int>(streamBytes * 100 / snd::kStreamCapacity); }

// Multiplying avoids rounding: 1845 bytes give 18450 against 18441 and count, 1844 do not.
bool nearlyFull(std::size_t streamBytes) { return streamBytes * 10 >= snd::kStreamCapacity * 9; }

}  // namespace tone

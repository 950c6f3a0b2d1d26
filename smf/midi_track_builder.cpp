#include "smf/midi_track_builder.h"

#include "smf/smf_format.h"
#include "smf/vlq.h"

namespace tone {

namespace {

constexpr std::uint32_t kLargestDelta = kLargestVlq;
constexpr int kEndOfTrackRoom = 4 + 3;  // largest delta, FF 2F 00
constexpr std::uint8_t kVelocity = 0x7F;

// 1920 ticks per whole note; every table length is a whole number of ticks
// (1/48 is held as 0.020833334, which gives 40.0000013). Lengths are
// positive, so adding a half and truncating rounds halves away from zero.
std::uint32_t ticksOf(float length) {
    return static_cast<std::uint32_t>(double{smf::kTicksPerWholeNote} * static_cast<double>(length) + 0.5);
}

std::uint8_t* writeEvent(std::uint8_t* out, std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    out[0] = a;
    out[1] = b;
    out[2] = c;
    return out + 3;
}

}  // namespace

std::array<std::uint8_t, 3> MidiTrackBuilder::tempoBytes(int quarterNotesPerMinute) {
    // The microseconds per quarter note, computed and then held as a single;
    // so 90 gives 666666.6875 and 14 gives 4285714.5. That is rounded to a
    // whole number, halves away from zero, and written most significant byte
    // first (14 gives 41 65 13, not 41 65 12).
    const float perQuarter = static_cast<float>(60.0 / (quarterNotesPerMinute * 1e-6));
    return smf::tempoBytesOf(static_cast<std::uint32_t>(static_cast<double>(perQuarter) + 0.5));
}

// Every add checks the room first, so the writes below stay inside the track.
bool MidiTrackBuilder::hasRoomFor(int eventBytes) const {
    return count_ + vlqSize(pendingDelay_) + eventBytes + kEndOfTrackRoom <= kCapacity;
}

bool MidiTrackBuilder::addTempo(int quarterNotesPerMinute) { return addTempoBytes(tempoBytes(quarterNotesPerMinute)); }

bool MidiTrackBuilder::addTempoMicroseconds(std::uint32_t perQuarterNote) {
    return addTempoBytes(smf::tempoBytesOf(perQuarterNote));
}

bool MidiTrackBuilder::addTempoBytes(const std::array<std::uint8_t, 3>& tempo) {
    if (!hasRoomFor(6)) return false;
    std::uint8_t* out = writeVlq(bytes_.data() + count_, pendingDelay_);
    out = writeEvent(out, smf::kMetaEvent, smf::kSetTempo, smf::kTempoSize);
    out = writeEvent(out, tempo[0], tempo[1], tempo[2]);
    count_ = static_cast<int>(out - bytes_.data());
    pendingDelay_ = 0;  // the tempo event has taken over the delay
    return true;
}

bool MidiTrackBuilder::addNote(int noteNumber, float length) {
    const std::uint32_t ticks = ticksOf(length);
    const std::uint32_t gate = ticks * 4 / 5;  // exact: every length is a multiple of 5 ticks
    if (!hasRoomFor(3 + vlqSize(gate) + 3)) return false;
    const auto note = static_cast<std::uint8_t>(noteNumber);
    std::uint8_t* out = writeVlq(bytes_.data() + count_, pendingDelay_);
    out = writeEvent(out, smf::kNoteOn, note, kVelocity);
    out = writeVlq(out, gate);
    out = writeEvent(out, smf::kNoteOn, note, 0x00);  // note off: a note on of velocity 0
    count_ = static_cast<int>(out - bytes_.data());
    pendingDelay_ = ticks - gate;  // the remainder comes before whatever follows
    return true;
}

bool MidiTrackBuilder::addRest(float length) {
    const std::uint32_t ticks = ticksOf(length);
    if (ticks > kLargestDelta - pendingDelay_) return false;
    pendingDelay_ += ticks;
    return true;
}

void MidiTrackBuilder::addEndOfTrack() {
    std::uint8_t* out = writeVlq(bytes_.data() + count_, pendingDelay_);
    out = writeEvent(out, smf::kMetaEvent, smf::kEndOfTrack, 0x00);
    count_ = static_cast<int>(out - bytes_.data());
    pendingDelay_ = 0;
}

}  // namespace tone

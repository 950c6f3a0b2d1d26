#include "smf/midi_track_builder.h"

#include <algorithm>
#include <cmath>

namespace tone {

namespace {

constexpr std::uint32_t kLargestDelta = 0x0FFFFFFF;  // four bytes of seven bits
constexpr int kEndOfTrackRoom = 4 + 3;               // largest delta, FF 2F 00
constexpr std::uint8_t kNoteOn = 0x90;               // channel 1
constexpr std::uint8_t kVelocity = 0x7F;

// 1920 ticks per whole note; every table length is a whole number of ticks
// (1/48 is held as 0.020833334, which gives 40.0000013). Lengths are
// positive, so adding a half and truncating rounds halves away from zero.
std::uint32_t ticksOf(float length) {
    return static_cast<std::uint32_t>(1920.0 * static_cast<double>(length) + 0.5);
}

}  // namespace

int putVlq(std::span<std::uint8_t> out, std::uint32_t value) {
    const int size = vlqSize(value);
    // The last group goes last and without the continuation bit.
    out[static_cast<std::size_t>(size - 1)] = static_cast<std::uint8_t>(value & 0x7F);
    for (int i = size - 2; i >= 0; --i) {
        value >>= 7;
        out[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    }
    return size;
}

std::array<std::uint8_t, 3> MidiTrackBuilder::tempoBytes(int quarterNotesPerMinute) {
    // The microseconds per quarter note, computed and then held as a single;
    // so 90 gives 666666.6875 and 14 gives 4285714.5. That is rounded to a
    // whole number, halves away from zero, and written most significant byte
    // first (14 gives 41 65 13, not 41 65 12).
    const float perQuarter = static_cast<float>(60.0 / (quarterNotesPerMinute * 1e-6));
    const auto micros = static_cast<std::uint32_t>(std::lround(perQuarter));
    return {static_cast<std::uint8_t>(micros >> 16), static_cast<std::uint8_t>(micros >> 8),
            static_cast<std::uint8_t>(micros)};
}

bool MidiTrackBuilder::fits(int eventBytes) const {
    return count_ + vlqSize(pendingDelay_) + eventBytes + kEndOfTrackRoom <= kCapacity;
}

void MidiTrackBuilder::emit(std::span<const std::uint8_t> event, std::uint32_t next) {
    // The count is kept in a local: a byte store could alias the member.
    auto count = static_cast<std::size_t>(count_);
    count += static_cast<std::size_t>(putVlq(std::span(bytes_).subspan(count), pendingDelay_));
    std::copy(event.begin(), event.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(count));
    count_ = static_cast<int>(count + event.size());
    pendingDelay_ = next;
}

bool MidiTrackBuilder::addTempo(int quarterNotesPerMinute) {
    const auto tempo = tempoBytes(quarterNotesPerMinute);
    const std::uint8_t event[] = {0xFF, 0x51, 0x03, tempo[0], tempo[1], tempo[2]};
    if (!fits(sizeof event)) return false;
    emit(event, 0);
    return true;
}

bool MidiTrackBuilder::addNote(int noteNumber, float length) {
    const std::uint32_t ticks = ticksOf(length);
    const std::uint32_t gate = ticks * 4 / 5;  // exact: every length is a multiple of 5 ticks
    const auto note = static_cast<std::uint8_t>(noteNumber);
    const std::uint8_t on[] = {kNoteOn, note, kVelocity};
    const std::uint8_t off[] = {kNoteOn, note, 0x00};  // a note on of velocity 0
    if (count_ + vlqSize(pendingDelay_) + 3 + vlqSize(gate) + 3 + kEndOfTrackRoom > kCapacity) return false;
    emit(on, gate);
    emit(off, ticks - gate);
    return true;
}

bool MidiTrackBuilder::addRest(float length) {
    const std::uint32_t ticks = ticksOf(length);
    if (ticks > kLargestDelta - pendingDelay_) return false;
    pendingDelay_ += ticks;
    return true;
}

void MidiTrackBuilder::addEndOfTrack() {
    static constexpr std::uint8_t kEnd[] = {0xFF, 0x2F, 0x00};
    emit(kEnd, 0);
}

}  // namespace tone

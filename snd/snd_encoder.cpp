#include "snd/snd_encoder.h"

#include "common/byte_order.h"
#include "snd/code_tables.h"

namespace tone {

namespace {

constexpr std::size_t kEndMarkSize = 2;

}  // namespace

bool SndEncoder::fits(std::size_t bytes0, std::size_t bytes1) const {
    return count0_ + bytes0 + kEndMarkSize <= snd::kStreamCapacity &&
           count1_ + bytes1 + kEndMarkSize <= snd::kStreamCapacity;
}

// The count is read once: a byte stored may alias it as far as the compiler
// knows, which would make it load the count again after every byte.
void SndEncoder::put0(std::uint8_t first, std::uint8_t second) {
    const std::size_t at = count0_;
    stream0_[at] = first;
    stream0_[at + 1] = second;
    count0_ = at + 2;
}

void SndEncoder::put1(std::uint8_t first, std::uint8_t second) {
    const std::size_t at = count1_;
    stream1_[at] = first;
    stream1_[at + 1] = second;
    count1_ = at + 2;
}

bool SndEncoder::addTempo(int quarterNotesPerMinute) {
    const TempoRow* row = nearestTempoRow(quarterNotesPerMinute);
    if (!row || !fits(snd::kTempoRecordSize, snd::kTempoRecordSize)) return false;
    tempoClass_ = row->tempoClass();
    put0(snd::kTempoCode, 0x00);
    put0(row->divisor, 0x00);
    // The row's own tempo, low byte first, not the number written after T.
    put1(row->classByte, 0x00);
    put1(lowByte(row->tempo), highByte(row->tempo));
    return true;
}

bool SndEncoder::addNote(int noteNumber, int k) {
    const LengthCode& code = noteLengthCodes[tempoClass_][k];
    const auto pitch = static_cast<std::uint8_t>(noteNumber - snd::kPitchOffset);
    if (!fits(2 + 2 * std::size_t{code.continuations}, 2)) return false;
    // 16 units at a time while the note is held on, then the rest of it.
    for (int i = 0; i < code.continuations; ++i) put0(pitch, LengthCode::kNoteContinuation);
    put0(pitch, code.last);
    put1(pitch, code.notation);
    return true;
}

bool SndEncoder::addRest(int k) {
    const LengthCode& code = restLengthCodes[tempoClass_][k];
    if (!fits(2 + 2 * std::size_t{code.continuations}, 2)) return false;
    for (int i = 0; i < code.continuations; ++i) put0(snd::kRestCode, LengthCode::kRestContinuation);
    put0(snd::kRestCode, code.last);
    put1(snd::kRestCode, code.notation);
    return true;
}

void SndEncoder::addEnd() {
    put0(snd::kEndByte, snd::kEndByte);
    put1(snd::kEndByte, snd::kEndByte);
}

std::vector<std::uint8_t> SndEncoder::fileBytes() const {
    std::vector<std::uint8_t> bytes(stream0().begin(), stream0().end());
    bytes.insert(bytes.end(), stream1().begin(), stream1().end());
    return bytes;
}

}  // namespace tone

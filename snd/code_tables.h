#pragma once
// The constant tables that carry the whole vocabulary of an SND file: the
// tempo table, which turns a tempo into the two four-byte tempo records, and
// the length codes, which turn a length index into the bytes a note or rest
// takes in each stream. tonewright reads them forwards, toneback backwards;
// both use this one copy.

#include <array>
#include <cstdint>
#include <span>

#include "common/note_lengths.h"

namespace tone {

// The tempo class that a stream-1 class byte names: half the byte, rounded
// away from zero, so 0x00 is class 0 and 0x02 (and 0x01 as well) class 1.
constexpr int tempoClassOf(std::uint8_t classByte) { return (classByte + 1) / 2; }

// One row of the tempo table. Its stream-0 record is 07 00 divisor 00 and its
// stream-1 record is classByte 00 tempo-low tempo-high. One time unit lasts
// divisor/64 seconds and is 1/32 of a whole note in class 0, 1/24 in class 1,
// so a row plays 480/divisor (class 0) or 640/divisor (class 1) quarter notes
// per minute; `tempo` is the nearest such speed, and what the file records.
struct TempoRow {
    std::uint16_t tempo;
    std::uint8_t divisor;
    std::uint8_t classByte;  // 0x00 for class 0, 0x02 for class 1

    constexpr int tempoClass() const { return tempoClassOf(classByte); }
};

inline constexpr std::array<TempoRow, 28> tempoTable = {{
    {30, 0x10, 0x00},  {32, 0x0F, 0x00},  {34, 0x0E, 0x00},  {36, 0x12, 0x02},  {38, 0x0D, 0x00},  {40, 0x0C, 0x00},
    {44, 0x0B, 0x00},  {46, 0x0E, 0x02},  {48, 0x0A, 0x00},  {50, 0x0D, 0x02},  {54, 0x09, 0x00},  {58, 0x0B, 0x02},
    {60, 0x08, 0x00},  {64, 0x0A, 0x02},  {70, 0x07, 0x00},  {72, 0x09, 0x02},  {80, 0x06, 0x00},  {92, 0x07, 0x02},
    {96, 0x05, 0x00},  {108, 0x06, 0x02}, {120, 0x04, 0x00}, {128, 0x05, 0x02}, {160, 0x03, 0x00}, {214, 0x03, 0x02},
    {240, 0x02, 0x00}, {320, 0x02, 0x02}, {480, 0x01, 0x00}, {640, 0x01, 0x02},
}};

// The row that stands for a written tempo: the one whose tempo is nearest,
// the lower on a tie; none lies 640 or more away, so 1280 and above find none.
constexpr const TempoRow* nearestTempoRow(std::int64_t quarterNotesPerMinute) {
    const TempoRow* chosen = nullptr;
    std::int64_t smallest = 640;
    for (const TempoRow& row : tempoTable) {
        const std::int64_t distance = row.tempo > quarterNotesPerMinute ? row.tempo - quarterNotesPerMinute
                                                                        : quarterNotesPerMinute - row.tempo;
        if (distance < smallest) {
            smallest = distance;
            chosen = &row;
        }
    }
    return chosen;
}

static_assert(nearestTempoRow(124)->tempo == 120 && nearestTempoRow(1279)->tempo == 640 && !nearestTempoRow(1280));

// The bytes of one note or rest for one tempo class and length index: n
// continuation pairs of 16 units in stream 0, then the last pair's length
// byte, and the notation byte of its stream-1 pair. Written as one string
// (n continuation bytes, last, notation) this is the length code.
struct LengthCode {
    std::uint8_t continuations;  // n, 0 to 3
    std::uint8_t last;           // length byte of the last stream-0 pair
    std::uint8_t notation;       // stream-1 byte

    // The continuation byte of a note; a rest's is 0x00.
    static constexpr std::uint8_t kNoteContinuation = 0x40;
    static constexpr std::uint8_t kRestContinuation = 0x00;
};

inline constexpr int kTempoClassCount = 2;
using LengthCodeTable = std::array<std::array<LengthCode, kLengthCount>, kTempoClassCount>;

// Notes: the last byte is 0x30 + units (0x30 for 16), the notation byte the
// code of the written length, 0x00 to 0x13.
inline constexpr LengthCodeTable noteLengthCodes = {{
    {{
        // class 0: one unit is 1/32 of a whole note
        {0, 0x31, 0x01}, {0, 0x31, 0x00}, {0, 0x31, 0x05}, {0, 0x32, 0x02}, {0, 0x33, 0x09},
        {0, 0x33, 0x03}, {0, 0x33, 0x04}, {0, 0x34, 0x06}, {0, 0x35, 0x0D}, {0, 0x36, 0x07},
        {0, 0x37, 0x08}, {0, 0x38, 0x0A}, {0, 0x3C, 0x0B}, {0, 0x3E, 0x0C}, {0, 0x30, 0x0E},
        {1, 0x38, 0x0F}, {1, 0x3C, 0x10}, {1, 0x30, 0x11}, {2, 0x30, 0x12}, {3, 0x38, 0x13},
    }},
    {{
        // class 1: one unit is 1/24 of a whole note
        {0, 0x31, 0x01}, {0, 0x31, 0x00}, {0, 0x31, 0x05}, {0, 0x31, 0x02}, {0, 0x32, 0x09},
        {0, 0x32, 0x03}, {0, 0x33, 0x04}, {0, 0x33, 0x06}, {0, 0x34, 0x0D}, {0, 0x34, 0x07},
        {0, 0x35, 0x08}, {0, 0x36, 0x0A}, {0, 0x39, 0x0B}, {0, 0x3A, 0x0C}, {0, 0x3C, 0x0E},
        {1, 0x32, 0x0F}, {1, 0x35, 0x10}, {1, 0x38, 0x11}, {2, 0x34, 0x12}, {2, 0x3A, 0x13},
    }},
}};

namespace detail {
// A rest takes the units of the note of the same length: its last byte is the
// note's minus 0x30 (0x00 for 16), its notation byte the note's plus 0x64.
constexpr LengthCodeTable restCodesFrom(const LengthCodeTable& notes) {
    LengthCodeTable rests{};
    for (int c = 0; c < kTempoClassCount; ++c)
        for (int k = 0; k < kLengthCount; ++k) {
            const LengthCode& note = notes[c][k];
            rests[c][k] = {note.continuations, static_cast<std::uint8_t>(note.last - 0x30),
                           static_cast<std::uint8_t>(note.notation + 0x64)};
        }
    return rests;
}
}  // namespace detail

inline constexpr LengthCodeTable restLengthCodes = detail::restCodesFrom(noteLengthCodes);

// The time units a length code plays for: 16 for each continuation pair and
// the low four bits of the last length byte, where 0 stands for 16.
constexpr int playUnits(int continuations, std::uint8_t last) {
    const int lastUnits = last & 0x0F;
    return 16 * continuations + (lastUnits == 0 ? 16 : lastUnits);
}
constexpr int playUnits(const LengthCode& code) { return playUnits(code.continuations, code.last); }

// A unit is 1/32 of a whole note in class 0 and 1/24 in class 1.
inline constexpr std::array<int, kTempoClassCount> kUnitsPerWholeNote = {32, 24};

static_assert(playUnits(noteLengthCodes[0][19]) == 56 && playUnits(restLengthCodes[1][14]) == 12);

static_assert(restLengthCodes[0][19].last == 0x08 && restLengthCodes[0][19].notation == 0x77);
static_assert(restLengthCodes[1][11].last == 0x06 && restLengthCodes[1][11].notation == 0x6E);
static_assert(
    [] {
        for (int k = 0; k < kLengthCount; ++k)
            if (noteLengthCodes[0][k].notation != noteLengthCodes[1][k].notation) return false;
        return true;
    }(),
    "a notation code names the same length in both classes");

}  // namespace tone

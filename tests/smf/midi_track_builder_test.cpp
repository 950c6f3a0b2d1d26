#include "smf/midi_track_builder.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/note_lengths.h"
#include "tests/support/note_ticks.h"

namespace tone {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A delta time as the file holds it: seven bits a byte, most significant
// first, the high bit set on all bytes but the last.
Bytes deltaTime(int ticks) {
    Bytes out{static_cast<std::uint8_t>(ticks & 0x7F)};
    for (ticks >>= 7; ticks > 0; ticks >>= 7) out.insert(out.begin(), static_cast<std::uint8_t>(0x80 | (ticks & 0x7F)));
    return out;
}

Bytes bytesOf(const MidiTrackBuilder& builder) {
    return Bytes(builder.trackBytes().begin(), builder.trackBytes().end());
}

TEST(MidiTempoBytes, HoldTheSingleRoundedMicroseconds) {
    struct Case {
        int tempo;
        std::array<std::uint8_t, 3> bytes;
    };
    const Case cases[] = {
        {120, {0x07, 0xA1, 0x20}},
        {30, {0x1E, 0x84, 0x80}},
        {90, {0x0A, 0x2C, 0x2B}},
        {100, {0x09, 0x27, 0xC0}},
        {640, {0x01, 0x6E, 0x36}},
        {14, {0x41, 0x65, 0x13}},
        {11, {0x53, 0x3A, 0xD2}},
        {512, {0x01, 0xC9, 0xC4}},
        // Where the low byte would round up to 256 the carry reaches the middle byte.
        {1573, {0x00, 0x95, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo);
        EXPECT_EQ(MidiTrackBuilder::tempoBytes(c.tempo), c.bytes);
    }
}

TEST(MidiTrackBuilder, TempoAndQuarterNote) {
    // T120 O2 C4, then the end of the input: 20 bytes.
    MidiTrackBuilder builder;
    ASSERT_TRUE(builder.addTempo(120));
    ASSERT_TRUE(builder.addNote(60, noteLengthTable[11]));
    builder.addEndOfTrack();
    EXPECT_EQ(bytesOf(builder), (Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 120
                                       0x00, 0x90, 0x3C, 0x7F,                    // note on
                                       0x83, 0x00, 0x90, 0x3C, 0x00,              // off after 384
                                       0x60, 0xFF, 0x2F, 0x00}));                 // end after 96
}

TEST(MidiTrackBuilder, RestsAddToTheRemainderOfTheNoteBefore) {
    // C4 R4 C4 in octave 1: 96 + 480 ticks before the second note on.
    MidiTrackBuilder builder;
    ASSERT_TRUE(builder.addNote(48, noteLengthTable[11]));
    ASSERT_TRUE(builder.addRest(noteLengthTable[11]));
    ASSERT_TRUE(builder.addNote(48, noteLengthTable[11]));
    const Bytes bytes = bytesOf(builder);
    EXPECT_EQ(Bytes(bytes.begin() + 9, bytes.begin() + 14), (Bytes{0x84, 0x40, 0x90, 0x30, 0x7F}));
}

TEST(MidiTrackBuilder, EndOfTrackCarriesWhatIsPending) {
    MidiTrackBuilder empty;
    empty.addEndOfTrack();
    EXPECT_EQ(bytesOf(empty), (Bytes{0x00, 0xFF, 0x2F, 0x00}));

    // R4 R4 C4 R2: the note on after 960 ticks, the end after 96 + 960.
    MidiTrackBuilder builder;
    ASSERT_TRUE(builder.addRest(noteLengthTable[11]));
    ASSERT_TRUE(builder.addRest(noteLengthTable[11]));
    ASSERT_TRUE(builder.addNote(48, noteLengthTable[11]));
    ASSERT_TRUE(builder.addRest(noteLengthTable[14]));
    builder.addEndOfTrack();
    const Bytes bytes = bytesOf(builder);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 2), (Bytes{0x87, 0x40}));
    EXPECT_EQ(Bytes(bytes.end() - 5, bytes.end()), (Bytes{0x88, 0x20, 0xFF, 0x2F, 0x00}));
}

TEST(MidiTrackBuilder, GateIsFourFifthsOfEveryLength) {
    for (int k = 0; k < kLengthCount; ++k) {
        SCOPED_TRACE(k);
        MidiTrackBuilder builder;
        ASSERT_TRUE(builder.addNote(60, noteLengthTable[k]));
        ASSERT_TRUE(builder.addTempo(120));  // takes the remainder as its delta
        const Bytes bytes = bytesOf(builder);
        const Bytes gate = deltaTime(test::lengthTicks[k] * 4 / 5);
        const Bytes rest = deltaTime(test::lengthTicks[k] / 5);
        EXPECT_EQ(Bytes(bytes.begin() + 4, bytes.begin() + 4 + gate.size()), gate);
        const auto restAt = bytes.begin() + 4 + gate.size() + 3;
        EXPECT_EQ(Bytes(restAt, restAt + rest.size()), rest);
    }
}

TEST(MidiTrackBuilder, RefusesWhatWouldNotLeaveRoomForTheEnd) {
    MidiTrackBuilder builder;
    int notes = 0;
    while (builder.addNote(60, noteLengthTable[0])) ++notes;  // 8 bytes each
    EXPECT_EQ(notes, (MidiTrackBuilder::kCapacity - 7) / 8);
    const std::size_t full = builder.trackBytes().size();
    EXPECT_FALSE(builder.addTempo(120));
    EXPECT_EQ(builder.trackBytes().size(), full);
    builder.addEndOfTrack();
    EXPECT_LE(builder.trackBytes().size(), static_cast<std::size_t>(MidiTrackBuilder::kCapacity));
}

}  // namespace
}  // namespace tone

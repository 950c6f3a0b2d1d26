// The handheld's MIDI track and figures, from SND bytes: each unit at its
// tempo record's divisor, whatever length the notation byte names.

#include <gtest/gtest.h>

#include "smf/midi_track_builder.h"
#include "convert/device_track.h"
#include "snd/record_at.h"
#include "snd/snd_profile.h"
#include "tests/support/snd_fixture.h"

namespace tone::test {
namespace {

// T100 as tonewright stores it: row 96, class 0, divisor 5. Then a 48th
// note (one unit) and a quarter rest (eight units).
const Bytes kTune = {
    0x07, 0x00, 0x05, 0x00,              // stream 0: tempo, divisor 5
    0x26, 0x31,                          // note 60, 1 unit
    0x56, 0x08,                          // rest, 8 units
    0xFF, 0xFF, 0x00, 0x00, 0x60, 0x00,  // stream 1: class 0, tempo 96
    0x26, 0x01,                          // a 48th
    0x56, 0x6E,                          // a quarter rest
    0xFF, 0xFF,
};

TEST(HandheldTrack, UnitsAtTheDivisorsTempo) {
    MidiTrackBuilder track;
    ASSERT_TRUE(buildHandheldTrack(*loaded(kTune), track));
    const Bytes expected = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500000 us per quarter: row 120 before any tempo
        0x00, 0xFF, 0x51, 0x03, 0x09, 0x89, 0x68,  // 8 units of 5/64 s: 625000 us per quarter
        0x00, 0x90, 0x3C, 0x7F,                    // one unit is a 32nd, 60 ticks, not the written 48th
        0x30, 0x90, 0x3C, 0x00,                    // held for 4/5 of it: 48 ticks
        0x83, 0x6C, 0xFF, 0x2F, 0x00,              // the rest of the note and 8 units: 12 + 480 ticks
    };
    EXPECT_EQ(bytesOf(track.trackBytes()), expected);

    const auto profile = profileSnd(*loaded(kTune));
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->units, 9);
    EXPECT_DOUBLE_EQ(profile->handheldSeconds, 9 * 5 / 64.0);
    EXPECT_EQ(profile->records, 3);
    EXPECT_EQ(profile->lowestNote, 60);
}

// A divisor that tonewright never writes still gives a tempo event the
// three bytes can hold.
TEST(HandheldTrack, TheSlowestTempoEventFitsItsThreeBytes) {
    Bytes tune = kTune;
    tune[2] = 0xC8;  // 200 * 125000 us is more than 2^24
    MidiTrackBuilder track;
    ASSERT_TRUE(buildHandheldTrack(*loaded(tune), track));
    const Bytes bytes = bytesOf(track.trackBytes());
    EXPECT_EQ(Bytes(bytes.begin() + 7, bytes.begin() + 14), (Bytes{0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF}));
}

TEST(RecordAt, EachByteOfBothStreamsBelongsToItsRecord) {
    const auto reader = loaded(kTune);
    struct Case {
        int stream;
        std::size_t offset;
        int record;
        bool endMark;
    };
    for (const Case c : {Case{0, 0, 1, false}, Case{0, 3, 1, false}, Case{0, 5, 2, false}, Case{0, 6, 3, false},
                         Case{0, 8, 4, true}, Case{1, 2, 1, false}, Case{1, 4, 2, false}, Case{1, 9, 4, true}}) {
        SCOPED_TRACE(testing::Message() << c.stream << ":" << c.offset);
        const RecordAt at = recordAt(*reader, c.stream, c.offset);
        EXPECT_EQ(at.record, c.record);
        EXPECT_EQ(at.endMark, c.endMark);
    }
}

}  // namespace
}  // namespace tone::test

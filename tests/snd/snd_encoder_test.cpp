/*
 * Drives a fresh encoder with tempos, notes and rests and compares the bytes of its two streams.
 * An accepted event goes into both: stream 0 holds pitches with lengths in units, or the tempo's
 * divisor, while stream 1 holds notation codes, or the tempo's class and value. The class set by
 * one tempo decides how later lengths are counted, so the order of calls matters. The add calls
 * return false when an event has no tempo row or no room, and addEnd comes last.
 */
#include "snd/snd_encoder.h"

#include <gtest/gtest.h>

#include <memory>

#include "snd/snd_format.h"

namespace tone {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the view into a vector, because std::span has no operator== for EXPECT_EQ to use.
Bytes bytesOf(std::span<const std::uint8_t> span) { return Bytes(span.begin(), span.end()); }

TEST(SndEncoder, ChoosesTheNearestTempoRowTheLowerOnATie) {
    struct Case {
        int written;
        Bytes stream0;
        Bytes stream1;
    };
    // Stream 1 holds the chosen row's tempo, not the written one, low byte first: 300 takes row
    // 320, which is 0x0140, stored as 0x40, 0x01.
    const Case cases[] = {
        {120, {0x07, 0x00, 0x04, 0x00}, {0x00, 0x00, 0x78, 0x00}},
        {100, {0x07, 0x00, 0x05, 0x00}, {0x00, 0x00, 0x60, 0x00}},  // 96 is 4 away, 108 is 8
        {31, {0x07, 0x00, 0x10, 0x00}, {0x00, 0x00, 0x1E, 0x00}},   // 30 and 32 tie
        {35, {0x07, 0x00, 0x0E, 0x00}, {0x00, 0x00, 0x22, 0x00}},   // 34 and 36 tie
        {37, {0x07, 0x00, 0x12, 0x00}, {0x02, 0x00, 0x24, 0x00}},   // 36 and 38 tie
        {4, {0x07, 0x00, 0x10, 0x00}, {0x00, 0x00, 0x1E, 0x00}},
        {1000, {0x07, 0x00, 0x01, 0x00}, {0x02, 0x00, 0x80, 0x02}},
        {1279, {0x07, 0x00, 0x01, 0x00}, {0x02, 0x00, 0x80, 0x02}},
        {300, {0x07, 0x00, 0x02, 0x00}, {0x02, 0x00, 0x40, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // A new encoder for each case, since the streams accumulate and must hold this tempo
        // alone.
        const auto encoder = std::make_unique<SndEncoder>();
        ASSERT_TRUE(encoder->addTempo(c.written));
        EXPECT_EQ(bytesOf(encoder->stream0()), c.stream0);
        EXPECT_EQ(bytesOf(encoder->stream1()), c.stream1);
        EXPECT_EQ(encoder->tempoClass(), c.stream1[0] / 2);
    }
}

TEST(SndEncoder, RefusesATempoWithNoRowWithin639) {
    const auto encoder = std::make_unique<SndEncoder>();
    // The highest row is 640: 1279 is 639 away and still accepted above, 1280 is 640 away.
    EXPECT_FALSE(encoder->addTempo(1280));
    EXPECT_TRUE(encoder->stream0().empty());
    EXPECT_TRUE(encoder->stream1().empty());
}

TEST(SndEncoder, TheClassOfEachTempoGovernsTheRecordsAfterIt) {
    const auto encoder = std::make_unique<SndEncoder>();
    ASSERT_TRUE(encoder->addNote(60, 11));  // class 0 before any tempo
    ASSERT_TRUE(encoder->addTempo(72));     // class 1
    ASSERT_TRUE(encoder->addNote(60, 11));
    ASSERT_TRUE(encoder->addRest(19));
    encoder->addEnd();
    EXPECT_EQ(bytesOf(encoder->stream0()), (Bytes{0x26, 0x38,                          // 8 units of 1/32
                                                  0x07, 0x00, 0x09, 0x00,              // tempo 72
                                                  0x26, 0x36,                          // 6 units of 1/24
                                                  0x56, 0x00, 0x56, 0x00, 0x56, 0x0A,  // 42 units
                                                  0xFF, 0xFF}));
    // A length takes one pair here however many it needs in stream 0: the rest is three pairs
    // there but just 0x56, 0x77 here. The quarter note's code stays 0x0A in both classes.
    EXPECT_EQ(bytesOf(encoder->stream1()),
              (Bytes{0x26, 0x0A, 0x02, 0x00, 0x48, 0x00, 0x26, 0x0A, 0x56, 0x77, 0xFF, 0xFF}));
}

TEST(SndEncoder, NoEventsMakeTwoEndMarks) {
    const auto encoder = std::make_unique<SndEncoder>();
    encoder->addEnd();
    EXPECT_EQ(encoder->fileBytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

// Fills a new encoder with `count` events while they are accepted; returns
// how many were.
template <typename Add>
int fill(SndEncoder& encoder, int count, Add add) {
    // The index of the first refused event equals the number accepted before it.
    for (int i = 0; i < count; ++i)
        if (!add(encoder)) return i;
    return count;
}

TEST(SndEncoder, KeepsRoomForTheEndMarks) {
    struct Case {
        const char* what;
        bool (*add)(SndEncoder&);
        int accepted;      // events that fit with both end marks
        int stream0Bytes;  // stream 0 at that point
    };
    const Case cases[] = {
        {"short notes", [](SndEncoder& e) { return e.addNote(48, 0); }, 1023, 2046},
        {"short rests", [](SndEncoder& e) { return e.addRest(14); }, 1023, 2046},
        {"tempos", [](SndEncoder& e) { return e.addTempo(120); }, 511, 2044},
        // Eight bytes each in stream 0: 255 of them take 2040 bytes.
        {"double-dotted whole notes", [](SndEncoder& e) { return e.addNote(48, 19); }, 255, 2040},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto encoder = std::make_unique<SndEncoder>();
        // 2000 is above every expected count, so the loop must end in a refusal. For short notes,
        // 1023 pairs take 2046 bytes and the end mark fills 2048.
        EXPECT_EQ(fill(*encoder, 2000, c.add), c.accepted);
        EXPECT_EQ(encoder->stream0().size(), std::size_t(c.stream0Bytes));
        encoder->addEnd();
        EXPECT_LE(encoder->stream0().size(), std::size_t{snd::kStreamCapacity});
        EXPECT_LE(encoder->stream1().size(), std::size_t{snd::kStreamCapacity});
    }
}

TEST(SndEncoder, ALongNoteRefusedStillLeavesRoomForAShortOne) {
    const auto encoder = std::make_unique<SndEncoder>();
    ASSERT_EQ(fill(*encoder, 255, [](SndEncoder& e) { return e.addNote(48, 19); }), 255);
    // Eight more bytes would reach 2048 and leave nothing for the end mark. The sizes below show
    // that a refusal adds no part of the note to either stream.
    EXPECT_FALSE(encoder->addNote(48, 19));
    EXPECT_EQ(encoder->stream0().size(), 2040u);
    EXPECT_EQ(encoder->stream1().size(), 510u);
    EXPECT_TRUE(encoder->addNote(48, 18));  // six bytes: 2046, and the end mark makes 2048
    encoder->addEnd();
    EXPECT_EQ(encoder->stream0().size(), 2048u);
}

// Stream 0 then stream 1; the closing 0x1A is the output file's.
TEST(SndEncoder, FileBytesAreBothStreams) {
    const auto encoder = std::make_unique<SndEncoder>();
    ASSERT_TRUE(encoder->addNote(48, 11));
    encoder->addEnd();
    // The 0x1A bytes here are the pitch byte of note 48, once in each stream.
    EXPECT_EQ(encoder->fileBytes(), (Bytes{0x1A, 0x38, 0xFF, 0xFF, 0x1A, 0x0A, 0xFF, 0xFF}));
}

}  // namespace
}  // namespace tone

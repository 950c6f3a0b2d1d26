// The records that a conversion accepts, as every walker of the records sees
// them: toneback's conversion, the profile and the handheld's track refuse
// the same record with the same error, at the same positions; the naming of
// a difference's place still counts a record whose length is refused.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "convert/device_track.h"
#include "snd/record_at.h"
#include "snd/snd_profile.h"
#include "tests/support/snd_fixture.h"

namespace tone::test {
namespace {

TEST(AcceptedRecords, EveryWalkerRefusesTheSameRecordAlike) {
    // Each refused record comes after a quarter note C, so the positions of
    // the two streams differ.
    const Bytes c0 = {0x1A, 0x40, 0x1A, 0x30}, c1 = {0x1A, 0x11};
    struct Case {
        const char* name;
        Bytes stream0, stream1;
        int number;
        std::string text;
        std::int64_t pos0, pos1;
        bool lengthRefused;  // the record is counted by recordAt all the same
    };
    const Case cases[] = {
        {"no record code", {0x70, 0x00}, {0x70, 0x00}, 1, "不正なファイルです[70]", 4, 2, false},
        {"tempo below 4", {0x07, 0x00, 0x04, 0x00}, {0x00, 0x00, 0x03, 0x00}, 2, "不正なテンポです", 4, 2, false},
        {"note of no length", {0x1A, 0x39}, {0x1A, 0x0A}, 10, "未対応の音長です", 6, 4, true},
        {"rest of no length", {0x56, 0x39}, {0x56, 0x6E}, 10, "未対応の音長です", 6, 4, true},
        {"a class-0 code in class 1",
         {0x07, 0x00, 0x09, 0x00, 0x1A, 0x38},
         {0x02, 0x00, 0x48, 0x00, 0x1A, 0x0A},
         10,
         "未対応の音長です",
         10,
         8,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reader = loaded(sndFile(c0 + c.stream0, c1 + c.stream1));
        const auto expectRefused = [&](const std::expected<void, Error>& result) {
            ASSERT_FALSE(result.has_value());
            EXPECT_EQ(result.error().kind, Error::Kind::Snd);
            EXPECT_EQ(result.error().number, c.number);
            EXPECT_EQ(cp932ToUtf8(result.error().text), c.text);
            EXPECT_EQ(result.error().pos0(), c.pos0);
            EXPECT_EQ(result.error().pos1(), c.pos1);
        };
        MmlTextBuffer sink;
        auto midi = std::make_unique<MidiTrackBuilder>();
        expectRefused(convertSnd(*reader, sink, *midi));
        const auto profile = profileSnd(*reader);
        expectRefused(profile ? std::expected<void, Error>() : std::unexpected(profile.error()));
        auto track = std::make_unique<MidiTrackBuilder>();
        expectRefused(buildHandheldTrack(*reader, *track));

        // The refused record's first byte in stream 0 is record 2, or the end
        // for a walk that stops there.
        const RecordAt at = recordAt(*reader, 0, c0.size());
        EXPECT_EQ(at.record, 2);
        EXPECT_EQ(at.endMark, !c.lengthRefused);
    }
}

// The encoder's own streams are walked as they are, without a reload.
TEST(AcceptedRecords, TheStreamsJustBuiltAreWalkedInPlace) {
    SndEncoder encoder;
    ASSERT_TRUE(encoder.addTempo(100));
    ASSERT_TRUE(encoder.addNote(60, 0));
    ASSERT_TRUE(encoder.addRest(11));
    encoder.addEnd();
    const auto built = profileSnd(encoder);
    ASSERT_TRUE(built);
    EXPECT_EQ(built->records, 3);
    EXPECT_EQ(built->streamBytes, (std::array<std::size_t, 2>{10, 10}));
    EXPECT_DOUBLE_EQ(built->handheldSeconds, 9 * 5 / 64.0);
}

}  // namespace
}  // namespace tone::test

#include "snd/snd_record_walk.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/cp932.h"
#include "tests/support/snd_fixture.h"

namespace tone::test {
namespace {

using Kind = SndRecord::Kind;

// A whole note C of octave 1 in class 0: 4 bytes in stream 0, 2 in stream 1.
const Bytes kWholeNote0 = {0x1A, 0x40, 0x1A, 0x30};
const Bytes kWholeNote1 = {0x1A, 0x11};

struct Walked {
    Kind kind;
    int continuations = 0;
    std::uint8_t last = 0;
    std::uint8_t notation = 0;
    std::int64_t pos0 = 0, pos1 = 0;  // after the record
    bool operator==(const Walked&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Walked& w) {
    return out << "kind " << static_cast<int>(w.kind) << " code " << w.continuations << "x " << std::hex << int(w.last)
               << ' ' << int(w.notation) << std::dec << " at " << w.pos0 << '/' << w.pos1;
}

// Walks to the end or the first error, which it returns.
std::optional<Error> walkAll(const SndReader& reader, std::vector<Walked>& out) {
    SndRecordWalk walk(reader);
    for (;;) {
        const auto record = walk.nextRecord();
        if (!record) return record.error();
        if (record->kind == Kind::End) return std::nullopt;
        out.push_back({record->kind, record->lengthCode.continuations, record->lengthCode.last,
                       record->lengthCode.notation, walk.pos0(), walk.pos1()});
    }
}

TEST(SndRecordWalk, RecordCodes) {
    struct Case {
        std::uint8_t code;
        std::optional<Kind> kind;  // none: error 1
        const char* hex = "";
    };
    const Case cases[] = {
        {0x00, {}, "0"},    {0x05, {}, "5"},    {0x06, {}, "6"},    {0x08, {}, "8"},    {0x18, {}, "18"},
        {0x19, Kind::Note}, {0x4A, Kind::Note}, {0x4B, Kind::Note}, {0x55, Kind::Note}, {0x56, Kind::Rest},
        {0x57, {}, "57"},   {0x70, {}, "70"},   {0xAB, {}, "AB"},   {0xFE, {}, "FE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        // The record follows a whole note, so the two positions differ.
        const auto reader = loaded(sndFile(kWholeNote0 + Bytes{c.code, 0x31}, kWholeNote1 + Bytes{c.code, 0x01}));
        SndRecordWalk walk(*reader);
        ASSERT_TRUE(walk.nextRecord().has_value());
        const auto record = walk.nextRecord();
        if (c.kind) {
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(record->kind, *c.kind);
            EXPECT_EQ(record->pitchCode, *c.kind == Kind::Note ? c.code : 0);
            continue;
        }
        ASSERT_FALSE(record.has_value());
        EXPECT_EQ(record.error().kind, Error::Kind::Snd);
        EXPECT_EQ(record.error().number, 1);
        EXPECT_EQ(cp932ToUtf8(record.error().text), std::string("不正なファイルです[") + c.hex + "]");
        EXPECT_EQ(record.error().pos0(), 4);  // the start of the record
        EXPECT_EQ(record.error().pos1(), 2);
    }
}

TEST(SndRecordWalk, TempoRecordsTakeFourBytesAndSetTheClass) {
    struct Case {
        Bytes stream1Record;
        int tempo, tempoClass;
    };
    const Case cases[] = {
        {{0x00, 0x00, 0x78, 0x00}, 120, 0}, {{0x02, 0x00, 0x80, 0x02}, 640, 1},
        {{0x01, 0x00, 0xE0, 0x01}, 480, 1},                                        // class byte 1 is class 1, like 2
        {{0x02, 0x00, 0x04, 0x00}, 4, 1},   {{0x00, 0x77, 0xFF, 0xFE}, 65279, 0},  // the byte between is not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tempo);
        // The stream-0 bytes after the 07 are the divisor, which only a player reads.
        const auto reader = loaded(sndFile({0x07, 0x55, 0x00, 0xAA}, c.stream1Record));
        SndRecordWalk walk(*reader);
        const auto record = walk.nextRecord();
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->kind, Kind::Tempo);
        EXPECT_EQ(record->tempo(), c.tempo);
        EXPECT_EQ(walk.tempoClass(), c.tempoClass);
        EXPECT_EQ(walk.pos0(), 4);
        EXPECT_EQ(walk.pos1(), 4);
    }
}

TEST(SndRecordWalk, RefusesTempoRecordsNoMidiTempoCanExpress) {
    const Bytes refused[] = {
        {0x03, 0x00, 0x78, 0x00},  // class byte above 2
        {0xFE, 0x00, 0x78, 0x00},
        {0x00, 0x00, 0x03, 0x00},  // tempo below 4
        {0x02, 0x00, 0x00, 0x00},
    };
    for (const Bytes& record : refused) {
        SCOPED_TRACE(testing::PrintToString(record));
        const auto reader = loaded(sndFile(kWholeNote0 + Bytes{0x07, 0x00, 0x04, 0x00}, kWholeNote1 + record));
        SndRecordWalk walk(*reader);
        ASSERT_TRUE(walk.nextRecord().has_value());
        const auto tempo = walk.nextRecord();
        ASSERT_FALSE(tempo.has_value());
        EXPECT_EQ(tempo.error().number, 2);
        EXPECT_EQ(cp932ToUtf8(tempo.error().text), "不正なテンポです");
        EXPECT_EQ(tempo.error().pos0(), 4);
        EXPECT_EQ(tempo.error().pos1(), 2);
        EXPECT_EQ(walk.tempoClass(), 0);
    }
}

TEST(SndRecordWalk, ChainsContinuationPairs) {
    struct Case {
        const char* name;
        Bytes stream0, stream1;
        std::vector<Walked> records;
    };
    const Bytes class1 = {0x02, 0x00, 0x48, 0x00};
    const Case cases[] = {
        {"whole note", kWholeNote0, kWholeNote1, {{Kind::Note, 1, 0x30, 0x11, 4, 2}}},
        {"double-dotted whole note",
         {0x1A, 0x40, 0x1A, 0x40, 0x1A, 0x40, 0x1A, 0x38},
         {0x1A, 0x13},
         {{Kind::Note, 3, 0x38, 0x13, 8, 2}}},
        {"chain broken by another pitch",
         {0x1A, 0x40, 0x1B, 0x30},
         {0x1A, 0x11, 0x1B, 0x0E},
         {{Kind::Note, 0, 0x40, 0x11, 2, 2}, {Kind::Note, 0, 0x30, 0x0E, 4, 4}}},
        {"two whole notes of one pitch",
         kWholeNote0 + kWholeNote0,
         kWholeNote1 + kWholeNote1,
         {{Kind::Note, 1, 0x30, 0x11, 4, 2}, {Kind::Note, 1, 0x30, 0x11, 8, 4}}},
        // Class-0 half, whole and dotted whole rests end on 56 00, the form of
        // a continuation pair; the stream-1 byte says where the rest ends.
        {"R2R4",
         {0x56, 0x00, 0x56, 0x08},
         {0x56, 0x72, 0x56, 0x6E},
         {{Kind::Rest, 0, 0x00, 0x72, 2, 2}, {Kind::Rest, 0, 0x08, 0x6E, 4, 4}}},
        {"R1R4",
         {0x56, 0x00, 0x56, 0x00, 0x56, 0x08},
         {0x56, 0x75, 0x56, 0x6E},
         {{Kind::Rest, 1, 0x00, 0x75, 4, 2}, {Kind::Rest, 0, 0x08, 0x6E, 6, 4}}},
        {"R1.R8",
         {0x56, 0x00, 0x56, 0x00, 0x56, 0x00, 0x56, 0x04},
         {0x56, 0x76, 0x56, 0x6A},
         {{Kind::Rest, 2, 0x00, 0x76, 6, 2}, {Kind::Rest, 0, 0x04, 0x6A, 8, 4}}},
        {"R2R2R2",
         {0x56, 0x00, 0x56, 0x00, 0x56, 0x00},
         {0x56, 0x72, 0x56, 0x72, 0x56, 0x72},
         {{Kind::Rest, 0, 0x00, 0x72, 2, 2}, {Kind::Rest, 0, 0x00, 0x72, 4, 4}, {Kind::Rest, 0, 0x00, 0x72, 6, 6}}},
        // The limit is that of the current class: 2 pairs for 1.. in class 1, not 3.
        {"class 1 R1.. limit",
         Bytes{0x07, 0x00, 0x09, 0x00, 0x56, 0x00, 0x56, 0x00, 0x56, 0x00, 0x56, 0x0A},
         class1 + Bytes{0x56, 0x77, 0x56, 0x6E},
         {{Kind::Tempo, 0, 0, 0, 4, 4}, {Kind::Rest, 2, 0x00, 0x77, 10, 6}, {Kind::Rest, 0, 0x0A, 0x6E, 12, 8}}},
        // A stream-1 byte that names no rest length does not limit the chain.
        {"rest without a notation code",
         {0x56, 0x00, 0x56, 0x00, 0x56, 0x08},
         {0x56, 0x50},
         {{Kind::Rest, 2, 0x08, 0x50, 6, 2}}},
        {"rest of a note's notation code", {0x56, 0x00, 0x56, 0x08}, {0x56, 0x0E}, {{Kind::Rest, 1, 0x08, 0x0E, 4, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Walked> walked;
        EXPECT_EQ(walkAll(*loaded(sndFile(c.stream0, c.stream1)), walked), std::nullopt);
        EXPECT_EQ(walked, c.records);
    }
}

TEST(SndRecordWalk, ReadsZerosPastTheLoadedBytes) {
    // No end mark (the last 0x1A is the trailer): the chain of the note takes
    // a 0 as its last byte, stream 1 gives 0, and the next record code is 0.
    const Bytes file = {0x1A, 0x40, 0x1A, 0x1A};
    std::vector<Walked> walked;
    const auto error = walkAll(*loaded(file), walked);
    EXPECT_EQ(walked, (std::vector<Walked>{{Kind::Note, 1, 0x00, 0x00, 4, 2}}));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->number, 1);
    EXPECT_EQ(error->pos0(), 4);
    EXPECT_EQ(error->pos1(), 2);

    // A tempo record cut short in stream 1 reads tempo 0 there.
    const Bytes cut = {0x07, 0x00, 0x04, 0x00, 0xFF, 0xFF, 0x00, 0x00};
    const auto reader = loaded(cut);
    SndRecordWalk walk(*reader);
    const auto tempo = walk.nextRecord();
    ASSERT_FALSE(tempo.has_value());
    EXPECT_EQ(tempo.error().number, 2);
}

TEST(SndRecordWalk, EndConsumesNothing) {
    const auto reader = loaded({0xFF, 0xFF, 0xFF, 0xFF, 0x1A});
    SndRecordWalk walk(*reader);
    for (int i = 0; i < 2; ++i) {
        const auto record = walk.nextRecord();
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->kind, Kind::End);
        EXPECT_EQ(walk.pos0(), 0);
        EXPECT_EQ(walk.pos1(), 0);
    }
}

}  // namespace
}  // namespace tone::test

/*
 * Pins down how SndReader::load cuts a file into two streams, each kept with the FF FF pair that
 * ends it. Tables of whole files go through an in-memory source, and the streams, or the error and
 * its two positions, are compared with values written out by hand. streamsOf serves files that
 * must load, while refusals call load directly to look at the error. Two special sources show
 * where reading stops and what becomes of a failed read.
 */
#include "snd/snd_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>

#include "common/cp932.h"
#include "tests/support/snd_fixture.h"
#include "tests/support/failing_source.h"

namespace tone::test {
namespace {

struct Streams {
    Bytes stream0;
    Bytes stream1;
    bool operator==(const Streams&) const = default;
};

// A refusal is recorded with EXPECT, so the function still goes on and returns whatever the reader
// holds.
Streams streamsOf(const Bytes& file, std::size_t pieceSize) {
    SndReader reader;
    SpanSource source(file, pieceSize);
    const auto result = reader.load(source);
    EXPECT_TRUE(result.has_value());
    return {bytesOf(reader.stream0()), bytesOf(reader.stream1())};
}

TEST(SndReaderLoad, SplitsAtRawPairsOfFFAndDropsOnlyTheFinal1A) {
    struct Case {
        const char* name;
        Bytes file;
        Streams streams;
    };
    // In the first case the 0x1A at offsets 4 and 12 stay and the one at the end goes. Without an
    // end mark, FF 1A FF forms no pair, so all five bytes land in stream 0.
    const Case cases[] = {
        {"tune written by tonewright",
         {0x07, 0x00, 0x04, 0x00, 0x1A, 0x38, 0xFF, 0xFF, 0x00, 0x00, 0x78, 0x00, 0x1A, 0x0A, 0xFF, 0xFF, 0x1A},
         {{0x07, 0x00, 0x04, 0x00, 0x1A, 0x38, 0xFF, 0xFF}, {0x00, 0x00, 0x78, 0x00, 0x1A, 0x0A, 0xFF, 0xFF}}},
        // The third 0xFF pairs with the second and closes stream 1 at once.
        {"no events", {0xFF, 0xFF, 0xFF, 0xFF, 0x1A}, {{0xFF, 0xFF}, {0xFF}}},
        {"three FF in a row",
         {0x56, 0x04, 0xFF, 0xFF, 0xFF, 0x56, 0x6A, 0xFF, 0xFF},
         {{0x56, 0x04, 0xFF, 0xFF}, {0xFF}}},
        {"no trailer", {0xFF, 0xFF, 0x56, 0x6A, 0xFF, 0xFF}, {{0xFF, 0xFF}, {0x56, 0x6A, 0xFF, 0xFF}}},
        {"padding after stream 1",
         {0xFF, 0xFF, 0x56, 0x6A, 0xFF, 0xFF, 0x12, 0xFF, 0xFF, 0x34, 0x1A, 0x1A},
         {{0xFF, 0xFF}, {0x56, 0x6A, 0xFF, 0xFF}}},
        {"no end mark at all", {0x1A, 0x31, 0xFF, 0x1A, 0xFF}, {{0x1A, 0x31, 0xFF, 0x1A, 0xFF}, {}}},
        // Only one 0x1A is the trailer; one before it is data.
        {"two 1A at the end", {0x1A, 0x1A}, {{0x1A}, {}}},
        {"single 1A", {0x1A}, {{}, {}}},
        {"single 00", {0x00}, {{0x00}, {}}},
    };
    for (const Case& c : cases) {
        // Whole, byte by byte, and in pieces that end on the held-back byte.
        for (const std::size_t pieceSize : {std::size_t{4096}, std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
            SCOPED_TRACE(testing::Message() << c.name << ", pieces of " << pieceSize);
            // In pieces of one byte, each FF FF pair spans two reads and each 0x1A ends a piece,
            // so the result holds only if the reader carries such bytes over to the next read.
            EXPECT_EQ(streamsOf(c.file, pieceSize), c.streams);
        }
    }
}

// Parentheses matter: braces would make a list of the two values instead of count copies.
Bytes filled(std::size_t count, std::uint8_t byte) { return Bytes(count, byte); }

TEST(SndReaderLoad, StreamsHoldUpTo2049Bytes) {
    // 2047 data bytes and the end mark fill a stream exactly.
    const Bytes full = filled(2047, 0x1A) + Bytes{0xFF, 0xFF};
    const Streams streams = streamsOf(full + full + Bytes{0x1A}, 4096);
    EXPECT_EQ(streams.stream0.size(), 2049u);
    EXPECT_EQ(streams.stream1.size(), 2049u);
}

TEST(SndReaderLoad, RefusesAStreamOf2050BytesWithTheCountsStoredSoFar) {
    struct Case {
        const char* name;
        Bytes file;
        // Bytes stored in each stream at the refusal; the byte that did not fit is not counted,
        // hence 2049 and not 2050.
        std::int64_t pos0, pos1;
    };
    const Bytes full = filled(2047, 0x30) + Bytes{0xFF, 0xFF};
    // The end mark counts towards the limit: 2048 data bytes and the first 0xFF make 2049, and the
    // second 0xFF is one too many.
    const Case cases[] = {
        {"stream 0 without end mark", filled(2050, 0x30), 2049, 0},
        {"stream 0 one byte too long", filled(2048, 0x30) + Bytes{0xFF, 0xFF}, 2049, 0},
        {"stream 1 one byte too long", Bytes{0xFF, 0xFF} + filled(2048, 0x30) + Bytes{0xFF, 0xFF}, 2, 2049},
        {"full stream 0, stream 1 without end mark", full + filled(2050, 0x30), 2049, 2049},
        // The trailer is not data, but a 0x1A before more bytes is.
        {"1A that is not the last byte", filled(2049, 0x30) + Bytes{0x1A, 0x1A}, 2049, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SndReader reader;
        SpanSource source(c.file);
        const auto result = reader.load(source);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().kind, Error::Kind::Snd);
        EXPECT_EQ(result.error().number, 11);
        EXPECT_EQ(cp932ToUtf8(result.error().text), "データが大きすぎます[SND]");
        EXPECT_EQ(result.error().pos0(), c.pos0);
        EXPECT_EQ(result.error().pos1(), c.pos1);
    }
    // The same stream with the trailer after it fits.
    EXPECT_EQ(streamsOf(filled(2049, 0x30) + Bytes{0x1A}, 4096).stream0.size(), 2049u);
}

// A tune followed by a gigabyte of padding, made up as it is read.
class PaddedSource final : public ByteSource {
public:
    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override {
        static constexpr std::uint8_t kTune[] = {0x56, 0x04, 0xFF, 0xFF, 0x56, 0x6A, 0xFF, 0xFF};
        if (left_ == 0) return std::size_t{0};
        const std::size_t count = std::min(buffer.size(), left_);
        // at_ runs on across reads, so the tune comes out once whatever the buffer size;
        // everything after its 8 bytes is 0xFF.
        for (std::size_t i = 0; i < count; ++i, ++at_) buffer[i] = at_ < sizeof kTune ? kTune[at_] : 0xFF;
        left_ -= count;
        return count;
    }
    static constexpr std::size_t kSize = std::size_t{1} << 30;
    std::size_t left_ = kSize;

private:
    std::size_t at_ = 0;
};

// Nothing after the second end mark can change the streams: the padding is
// not read, so a long tail costs no time.
TEST(SndReaderLoad, StopsReadingAtTheSecondEndMark) {
    SndReader reader;
    PaddedSource source;
    ASSERT_TRUE(reader.load(source).has_value());
    // The second end mark lies within the first 8 bytes. Fewer than 8192 bytes may be taken in
    // all, which leaves room for reading ahead by a buffer.
    EXPECT_GT(source.left_, PaddedSource::kSize - 2 * 4096);
    EXPECT_EQ(bytesOf(reader.stream0()), (Bytes{0x56, 0x04, 0xFF, 0xFF}));
    EXPECT_EQ(bytesOf(reader.stream1()), (Bytes{0x56, 0x6A, 0xFF, 0xFF}));
}

TEST(SndReaderLoad, PassesOnAReadFailure) {
    SndReader reader;
    // Hands out one byte and fails on the next read, so the error arrives after data has been
    // accepted. It must keep its System kind and errno.
    fake::FailingSource source("\x56", "song.snd");
    const auto result = reader.load(source);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, Error::Kind::System);
    EXPECT_EQ(result.error().number, EIO);
}

TEST(SndReaderLoad, LoadingAgainStartsAfresh) {
    SndReader reader;
    // Ends on a lone 0xFF while the second file begins with one. A previous byte left over from
    // the first load would pair with it and end stream 0 too early.
    const Bytes first = {0x56, 0x04, 0xFF, 0xFF, 0x56, 0x6A, 0xFF};
    const Bytes second = {0xFF, 0x41, 0xFF, 0xFF};
    SpanSource one(first), two(second);
    ASSERT_TRUE(reader.load(one).has_value());
    ASSERT_TRUE(reader.load(two).has_value());
    EXPECT_EQ(bytesOf(reader.stream0()), second);
    EXPECT_TRUE(reader.stream1().empty());
}

}  // namespace
}  // namespace tone::test

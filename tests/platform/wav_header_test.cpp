// The WAV header says the file's true sizes: RIFF while they fit in 32 bits,
// RF64 with 64-bit sizes beyond, never a size that has wrapped.

#include "platform/fluidsynth/wav_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tone {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint64_t le(const Bytes& bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

std::string tagAt(const Bytes& bytes, std::size_t at) {
    return std::string(bytes.begin() + at, bytes.begin() + at + 4);
}

TEST(WavHeader, ASmallFileHasThePlainRiffHeader) {
    const Bytes expected = {
        'R',  'I',  'F', 'F', 48, 0, 0, 0, 'W', 'A', 'V', 'E',  // 36 + 12 bytes of samples
        'f',  'm',  't', ' ', 16, 0, 0, 0,                      //
        1,    0,                                                // PCM
        2,    0,                                                // stereo
        0x44, 0xAC, 0,   0,                                     // 44100 Hz
        0x10, 0xB1, 2,   0,                                     // 176400 bytes a second
        4,    0,                                                // 4 bytes a frame
        16,   0,                                                // 16 bits a sample
        'd',  'a',  't', 'a', 12, 0, 0, 0,                      // 3 frames
    };
    EXPECT_EQ(wavHeader(3, 44100, 2), expected);
}

TEST(WavHeader, SizesBeyond32BitsGoIntoTheDs64Chunk) {
    // The largest stereo file whose RIFF size stays below 0xFFFFFFFF, one
    // frame more, and 8 h 24 min at 44.1 kHz (5.3 GB).
    constexpr std::uint64_t kLargestRiff = (0xFFFFFFFFull - 1 - 36) / 4;
    struct Case {
        std::uint64_t frames;
        bool rf64;
    };
    for (const Case c : {Case{0, false}, Case{kLargestRiff, false}, Case{kLargestRiff + 1, true},
                         Case{(8 * 3600 + 24 * 60) * 44100ull, true}}) {
        SCOPED_TRACE(c.frames);
        const Bytes header = wavHeader(c.frames, 44100, 2);
        const std::uint64_t data = c.frames * 4;
        if (!c.rf64) {
            ASSERT_EQ(header.size(), kRiffHeaderSize);
            EXPECT_EQ(tagAt(header, 0), "RIFF");
            EXPECT_EQ(le(header, 4, 4), kRiffHeaderSize - 8 + data);
            EXPECT_EQ(tagAt(header, 36), "data");
            EXPECT_EQ(le(header, 40, 4), data);
            continue;
        }
        ASSERT_EQ(header.size(), kRf64HeaderSize);
        EXPECT_EQ(tagAt(header, 0), "RF64");
        EXPECT_EQ(le(header, 4, 4), 0xFFFFFFFFu);
        EXPECT_EQ(tagAt(header, 8), "WAVE");
        EXPECT_EQ(tagAt(header, 12), "ds64");
        EXPECT_EQ(le(header, 16, 4), 28u);
        EXPECT_EQ(le(header, 20, 8), kRf64HeaderSize - 8 + data);
        EXPECT_EQ(le(header, 28, 8), data);
        EXPECT_EQ(le(header, 36, 8), c.frames);
        EXPECT_EQ(tagAt(header, 48), "fmt ");
        EXPECT_EQ(le(header, 70, 2), 16u);  // bits a sample
        EXPECT_EQ(tagAt(header, 72), "data");
        EXPECT_EQ(le(header, 76, 4), 0xFFFFFFFFu);
    }
}

}  // namespace
}  // namespace tone

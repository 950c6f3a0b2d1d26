#include "smf/smf_writer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tone {
namespace {

using Bytes = std::vector<std::uint8_t>;

// On disk the file gets one more byte, the closing 0x1A.
TEST(SmfWriter, EmptyTuneIsThirtyFourBytes) {
    const Bytes track = {0x00, 0xFF, 0x2F, 0x00};
    EXPECT_EQ(SmfWriter::fileBytes(track),
              (Bytes{'M',  'T',  'h',  'd',  0,    0,    0,    6,    0, 0, 0, 1, 0x01, 0xE0,  // header
                     'M',  'T',  'r',  'k',  0,    0,    0,    0x0C,                          // 8 + 4 bytes
                     0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08,                          // 4/4
                     0x00, 0xFF, 0x2F, 0x00}));                                               // end of track
}

TEST(SmfWriter, TrackLengthCoversTimeSignatureAndEvents) {
    const Bytes track(20, 0x00);
    const Bytes file = SmfWriter::fileBytes(track);
    ASSERT_EQ(file.size(), 50u);
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 22), (Bytes{0, 0, 0, 0x1C}));
}

}  // namespace
}  // namespace tone

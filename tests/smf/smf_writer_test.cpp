#include "smf/smf_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tone {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(SmfWriter, EmptyTuneIsThirtyFiveBytesOnDisk) {
    const Bytes track = {0x00, 0xFF, 0x2F, 0x00};
    const auto path = (std::filesystem::path(testing::TempDir()) / "empty.mid").string();
    ASSERT_TRUE(SmfWriter::writeFile(path, track));
    Bytes file;
    {
        // Closed before the removal, which Windows refuses for an open file.
        std::ifstream in(path, std::ios::binary);
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(file, (Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0,  // header
                           'M', 'T', 'r', 'k', 0, 0, 0, 0x0C,                       // 8 + 4 bytes
                           0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08,          // 4/4
                           0x00, 0xFF, 0x2F, 0x00,                                  // end of track
                           0x1A}));
    std::filesystem::remove(path);
}

TEST(SmfWriter, TrackLengthCoversTimeSignatureAndEvents) {
    const Bytes track(20, 0x00);
    const Bytes file = SmfWriter::fileBytes(track);
    ASSERT_EQ(file.size(), 50u);
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 22), (Bytes{0, 0, 0, 0x1C}));
}

}  // namespace
}  // namespace tone

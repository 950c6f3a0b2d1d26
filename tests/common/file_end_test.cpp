#include "common/file_end.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace tone {
namespace {

using namespace std::string_literals;

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Everything the filter passes on, read `bufferSize` bytes at a time from a
// source that hands out `piece` bytes at a time.
std::string readAll(std::string_view file, std::size_t piece, std::size_t bufferSize) {
    SpanSource source(bytesOf(file), piece);
    WithoutFileEnd filtered(source);
    std::string out;
    std::vector<std::uint8_t> buffer(bufferSize);
    for (;;) {
        const auto got = filtered.read(buffer);
        EXPECT_TRUE(got.has_value());
        if (!got || *got == 0) return out;
        EXPECT_LE(*got, bufferSize);
        out.append(reinterpret_cast<const char*>(buffer.data()), *got);
    }
}

// Only the very last 0x1A goes, however the bytes arrive: a 0x1A at the
// end of a piece or of the caller's buffer is data when more follows.
TEST(WithoutFileEnd, DropsOnlyAFinalFileEnd) {
    const struct {
        std::string file;
        std::string passed;
    } cases[] = {
        {"", ""},
        {"\x1A", ""},
        {"\x1A\x1A", "\x1A"},
        {"AB", "AB"},
        {"AB\x1A", "AB"},
        {"\x1A"
         "AB",
         "\x1A"
         "AB"},
        {"A\x1A"
         "B\x1A",
         "A\x1A"
         "B"},
        {"A\x1A\x1A"
         "B",
         "A\x1A\x1A"
         "B"},
        {"A\0\x1A"s, "A\0"s},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::numeric_limits<std::size_t>::max()})
            for (const std::size_t bufferSize : {1, 2, 3, 4096}) {
                SCOPED_TRACE(testing::Message()
                             << "file of " << c.file.size() << " bytes, piece " << piece << ", buffer " << bufferSize);
                EXPECT_EQ(readAll(c.file, piece, bufferSize), c.passed);
            }
}

}  // namespace
}  // namespace tone

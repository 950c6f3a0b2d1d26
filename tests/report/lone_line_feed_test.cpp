// The lone line feed found on the way to the scanner is the one that a second
// pass over the text finds, wherever the pieces of the read fall.

#include "report/lone_line_feed.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/lone_line_feed_pass.h"

namespace tone {
namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<TextPlace> foundOnTheWay(std::string_view text, std::size_t piece) {
    SpanSource source(bytesOf(text), piece);
    LoneLineFeedFinder finder(source);
    std::array<std::uint8_t, 7> buffer{};
    while (true) {
        const auto count = finder.read(buffer);
        if (!count || *count == 0) break;
    }
    return finder.found();
}

TEST(LoneLineFeed, FoundOnTheWayWhereTheSecondPassFindsIt) {
    const std::vector<std::string> texts = {
        "",
        "T120 C\r\n",
        "T120 C\r\n; a comment\nC D\r\n",  // in the second line, after 11 bytes
        "\n",                              // the very first byte
        "C\r\r\nD\n",                      // CR CR LF: the LF ends the second line
        std::string("C\r\0\nD\n", 6),      // a zero between CR and LF is dropped first
        std::string("C\0\0D\n", 5),        // zeros do not count as columns
        "C\r\nD\r\n\x1A",
        "; \x82\xA0\x82\xA2\nC\r\n",  // two-byte characters count as two columns
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(testing::PrintToString(text));
        SpanSource again(bytesOf(text));
        const auto expected = fuzz::firstLoneLineFeed(again);
        ASSERT_TRUE(expected.has_value());
        for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, text.size() + 1}) {
            const auto found = foundOnTheWay(text, piece);
            ASSERT_EQ(found.has_value(), expected->has_value()) << "pieces of " << piece;
            if (found) {
                EXPECT_EQ(found->line, (*expected)->line) << "pieces of " << piece;
                EXPECT_EQ(found->column, (*expected)->column) << "pieces of " << piece;
            }
        }
    }
}

}  // namespace
}  // namespace tone

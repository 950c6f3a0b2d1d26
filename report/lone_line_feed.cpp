/*
 * Passes reads through unchanged while tracking line and column across buffers, until the first
 * lone line feed stops the search.
 */
#include "report/lone_line_feed.h"

namespace tone {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;

}  // namespace

std::expected<std::size_t, Error> LoneLineFeedFinder::read(std::span<std::uint8_t> buffer) {
    const auto count = source_.read(buffer);
    if (count && !found_) look(buffer.first(*count));
    return count;
}

void LoneLineFeedFinder::look(std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t byte : bytes) {
        if (byte == 0) continue;  // dropped before the scanner sees the text
        const bool lineEnd = afterCarriageReturn_ && byte == kLineFeed;
        afterCarriageReturn_ = byte == kCarriageReturn;
        if (lineEnd) continue;
        if (byte == kCarriageReturn) {
            at_ = {at_.line + 1, 1};
        } else if (byte == kLineFeed) {
            found_ = at_;
            return;
        } else {
            ++at_.column;
        }
    }
}

}  // namespace tone

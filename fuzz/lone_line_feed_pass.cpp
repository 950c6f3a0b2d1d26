/*
 * Reads the text once through MmlInput, counting lines and columns from 1, and stops at the first
 * line feed that no carriage return precedes.
 */
#include "fuzz/lone_line_feed_pass.h"

#include "mml/mml_input.h"

namespace tone::fuzz {

namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;

}  // namespace

std::expected<std::optional<TextPlace>, Error> firstLoneLineFeed(ByteSource& source) {
    MmlInput input(source);
    TextPlace at{1, 1};
    while (!input.atEnd()) {
        const int byte = input.peek();
        input.skip(1);
        if (byte == kCarriageReturn) {
            // A CR ends the line with or without its LF.
            if (input.peek() == kLineFeed) input.skip(1);
            at = {at.line + 1, 1};
        } else if (byte == kLineFeed) {
            return at;
        } else {
            ++at.column;
        }
    }
    // Keeps a failed read from passing as a text without a lone line feed.
    if (input.failure()) return std::unexpected(*input.failure());
    return std::nullopt;
}

}  // namespace tone::fuzz

#pragma once
// The first line feed without a carriage return before it, found while the
// text is read for its conversion rather than in a second pass: the bytes
// pass through on their way to the scanner and are counted as the scanner
// counts lines (zero bytes dropped, a line ending at CR, an LF right after
// it belonging to the line end). In a text that converts, such a line feed
// lies in a comment line, which then runs on over the lines after it.

#include <cstdint>
#include <optional>

#include "common/byte_source.h"
#include "mml/mml_event_watcher.h"

namespace tone {

class LoneLineFeedFinder final : public ByteSource {
public:
    explicit LoneLineFeedFinder(ByteSource& source) : source_(source) {}
    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override;

    // Of the bytes read so far.
    const std::optional<TextPlace>& found() const { return found_; }

private:
    void look(std::span<const std::uint8_t> bytes);

    ByteSource& source_;
    TextPlace at_{1, 1};
    bool afterCarriageReturn_ = false;
    std::optional<TextPlace> found_;
};

}  // namespace tone

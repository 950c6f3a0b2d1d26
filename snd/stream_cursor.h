#pragma once
// A position in one loaded stream. Reading past the loaded bytes yields 0 and
// never touches memory outside the stream: a stream that lacks its end mark
// reads on as zeros, and the record walk then stops on a bad record or length.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tone {

class StreamCursor {
public:
    explicit StreamCursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // The byte `ahead` places after the position.
    std::uint8_t peek(std::size_t ahead = 0) const {
        const std::size_t at = pos_ + ahead;
        return at < bytes_.size() ? bytes_[at] : 0;
    }
    std::uint8_t take() {
        const std::uint8_t byte = peek();
        ++pos_;
        return byte;
    }
    void skip(std::size_t count) { pos_ += count; }
    // 0-based index of the next unread byte.
    std::size_t pos() const { return pos_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

}  // namespace tone

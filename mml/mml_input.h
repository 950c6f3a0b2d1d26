#pragma once
// The MML text as the scanner sees it: the bytes of the source in order,
// with every zero byte dropped and a 0x1A that is the source's very last byte
// (as stored, before any zero is dropped) left out. The source is read in
// pieces of 64 KiB, so a text of any size, or one line of any length, takes
// the same memory.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "common/byte_source.h"
#include "common/error.h"
#include "common/file_end.h"

namespace tone {

class MmlInput {
public:
    static constexpr int kEnd = -1;  // what peek gives past the last byte
    static constexpr std::size_t kPieceSize = 64 * 1024;
    static constexpr std::size_t kLookahead = 2;  // ".." is the longest look ahead

    explicit MmlInput(ByteSource& source);

    // The byte `ahead` places after the next unread one (ahead below
    // kLookahead), or kEnd if the text ends before it.
    int peek(std::size_t ahead = 0) {
        if (head_ + ahead < tail_) [[likely]]
            return buffer_[head_ + ahead];
        return peekSlow(ahead);
    }
    // Moves past `count` bytes that peek has shown.
    void skip(std::size_t count) { head_ += count; }
    bool atEnd() { return peek() == kEnd; }
    // Moves past the next byte equal to `byte`, or to the end of the text.
    void skipPast(std::uint8_t byte);

    // A read of the source that failed. The text then reads as ended there;
    // whatever the scanner made of it, the failure is the outcome.
    const std::optional<Error>& failure() const { return failure_; }

private:
    int peekSlow(std::size_t ahead);
    // Reads until at least `wanted` bytes are unread or the source ends.
    void fill(std::size_t wanted);

    WithoutFileEnd source_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t head_ = 0;  // next unread byte
    std::size_t tail_ = 0;  // end of the bytes known to be text
    bool sourceEnded_ = false;
    std::optional<Error> failure_;
};

}  // namespace tone

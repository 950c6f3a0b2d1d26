#include "mml/mml_input.h"

#include <cstring>

namespace tone {

namespace {

// Room for a whole piece after the bytes kept from the last one, and for a
// 0x1A that the source held back from the piece before.
constexpr std::size_t kBufferSize = MmlInput::kPieceSize + MmlInput::kLookahead + 1;

// Drops the zero bytes of [begin, begin + count) in place and returns how
// many bytes are left. Text rarely holds any, so the first search usually
// ends the work.
std::size_t dropZeros(std::uint8_t* begin, std::size_t count) {
    auto* zero = static_cast<std::uint8_t*>(std::memchr(begin, 0, count));
    if (!zero) return count;
    std::uint8_t* out = zero;
    for (const std::uint8_t* in = zero + 1; in != begin + count; ++in)
        if (*in != 0) *out++ = *in;
    return static_cast<std::size_t>(out - begin);
}

}  // namespace

MmlInput::MmlInput(ByteSource& source)
    : source_(source), buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(kBufferSize)) {}

int MmlInput::peekSlow(std::size_t ahead) {
    fill(ahead + 1);
    return head_ + ahead < tail_ ? buffer_[head_ + ahead] : kEnd;
}

void MmlInput::fill(std::size_t wanted) {
    if (sourceEnded_) return;
    std::memmove(buffer_.get(), buffer_.get() + head_, tail_ - head_);
    tail_ -= head_;
    head_ = 0;
    while (tail_ < wanted && !sourceEnded_) {
        std::uint8_t* const piece = buffer_.get() + tail_;
        const auto read = source_.read({piece, buffer_.get() + kBufferSize});
        if (!read || *read == 0) {
            if (!read) failure_ = read.error();
            sourceEnded_ = true;
            return;
        }
        tail_ += dropZeros(piece, *read);
    }
}

void MmlInput::skipPast(std::uint8_t byte) {
    for (;;) {
        const auto* found = static_cast<const std::uint8_t*>(std::memchr(buffer_.get() + head_, byte, tail_ - head_));
        if (found) {
            head_ = static_cast<std::size_t>(found - buffer_.get()) + 1;
            return;
        }
        head_ = tail_;
        fill(1);
        if (head_ == tail_) return;
    }
}

}  // namespace tone

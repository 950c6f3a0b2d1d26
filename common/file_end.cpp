/*
 * Passes a source's bytes on, but keeps back a 0x1A that ends a piece until the next read shows
 * whether it was data or the closing mark.
 */
#include "common/file_end.h"

namespace tone {

std::expected<std::size_t, Error> WithoutFileEnd::read(std::span<std::uint8_t> buffer) {
    if (buffer.empty()) return 0;
    if (readAhead_) {
        buffer[0] = *readAhead_;
        readAhead_.reset();
        return 1;
    }
    for (;;) {
        // A held 0x1A goes first, if anything follows it.
        const std::size_t start = heldFileEnd_ ? 1 : 0;
        std::uint8_t spare = 0;
        // A one-byte buffer has no room behind the held 0x1A, so the deciding byte goes to spare.
        const std::span<std::uint8_t> into = start < buffer.size() ? buffer.subspan(start) : std::span(&spare, 1);
        const auto got = source_.read(into);
        if (!got) return got;
        if (*got == 0) {
            heldFileEnd_ = false;
            return 0;
        }
        if (into.data() == &spare) {
            buffer[0] = kFileEnd;
            heldFileEnd_ = spare == kFileEnd;
            if (!heldFileEnd_) readAhead_ = spare;
            return 1;
        }
        if (heldFileEnd_) buffer[0] = kFileEnd;
        std::size_t count = start + *got;
        heldFileEnd_ = buffer[count - 1] == kFileEnd;
        if (heldFileEnd_) --count;
        // A piece of one 0x1A leaves nothing to return yet, and 0 would mean the end.
        if (count > 0) return count;
    }
}

}  // namespace tone

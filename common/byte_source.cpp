/*
 * Serves bytes in memory piece by piece, shrinking the span from its front.
 */
#include "common/byte_source.h"

#include <algorithm>

namespace tone {

std::expected<std::size_t, Error> SpanSource::read(std::span<std::uint8_t> buffer) {
    // Once the span is empty this is 0, which callers take as the end.
    const std::size_t count = std::min({buffer.size(), bytes_.size(), largestPiece_});
    std::copy_n(bytes_.begin(), count, buffer.begin());
    bytes_ = bytes_.subspan(count);
    return count;
}

}  // namespace tone

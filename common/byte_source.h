#pragma once
// Where a conversion core reads its input from. The cores read through this
// interface so that a file can be converted in pieces, whatever its size,
// while tests and fuzzers simply hand over a span of bytes.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <span>

#include "common/error.h"

namespace tone {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Fills up to buffer.size() bytes and returns how many; 0 only at the end
    // of the input. A read failure is a System error.
    virtual std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) = 0;
};

// Bytes already in memory, handed out at most `largestPiece` at a time (as a
// file may be read in small pieces: tests use it on the readers' seams).
class SpanSource final : public ByteSource {
public:
    explicit SpanSource(std::span<const std::uint8_t> bytes,
                        std::size_t largestPiece = std::numeric_limits<std::size_t>::max())
        : bytes_(bytes), largestPiece_(largestPiece) {}
    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t largestPiece_;
};

}  // namespace tone

#pragma once
// Every file these programs write ends with the byte 0x1A, which closing an
// output appends. Reading a file back, a 0x1A that is its very last byte is
// that mark and not data; a 0x1A anywhere else is data (in an SND file, the
// pitch code of C in octave 1).

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <vector>

#include "common/byte_source.h"
#include "common/error.h"

namespace tone {

inline constexpr std::uint8_t kFileEnd = 0x1A;

// A file's bytes as the programs write them: `bytes` and the closing 0x1A.
inline std::vector<std::uint8_t> withFileEnd(std::vector<std::uint8_t> bytes) {
    bytes.push_back(kFileEnd);
    return bytes;
}

// A stored file's bytes without the 0x1A that closing it added.
inline std::span<const std::uint8_t> withoutFileEnd(std::span<const std::uint8_t> stored) {
    return !stored.empty() && stored.back() == kFileEnd ? stored.first(stored.size() - 1) : stored;
}

// The bytes of `source` without a 0x1A that is its very last byte. A 0x1A
// that ends a piece is held back until the next read shows whether anything
// follows it.
class WithoutFileEnd final : public ByteSource {
public:
    explicit WithoutFileEnd(ByteSource& source) : source_(source) {}
    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override;

private:
    ByteSource& source_;
    bool heldFileEnd_ = false;
    // A byte read ahead to settle a held 0x1A when the caller asked for one byte.
    std::optional<std::uint8_t> readAhead_;
};

}  // namespace tone

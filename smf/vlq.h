#pragma once
// The variable-length quantity of a Standard MIDI File's delta times: seven
// bits a byte, most significant first, every byte but the last with its top
// bit set; at most four bytes, so at most 0x0FFFFFFF.

#include <cstdint>
#include <vector>

namespace tone {

inline constexpr std::uint32_t kLargestVlq = 0x0FFFFFFF;

constexpr int vlqSize(std::uint32_t value) {
    return value < (1u << 7) ? 1 : value < (1u << 14) ? 2 : value < (1u << 21) ? 3 : 4;
}

// Writes `value` (at most kLargestVlq) at `out`, which has room for it;
// returns the byte after it.
inline std::uint8_t* writeVlq(std::uint8_t* out, std::uint32_t value) {
    const int size = vlqSize(value);
    // The last group goes last and without the continuation bit.
    out[size - 1] = static_cast<std::uint8_t>(value & 0x7F);
    for (int i = size - 2; i >= 0; --i) {
        value >>= 7;
        out[i] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    }
    return out + size;
}

inline void appendVlq(std::vector<std::uint8_t>& out, std::uint32_t value) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(vlqSize(value)));
    writeVlq(out.data() + at, value);
}

}  // namespace tone

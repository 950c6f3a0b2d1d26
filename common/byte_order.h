/*
 * Splits and joins integers with shifts, so the results do not depend on the processor's own byte
 * order.
 */
#pragma once
// Byte order made visible at every access of a file layout.

#include <cstdint>
#include <span>

namespace tone {

inline void putBe32(std::span<std::uint8_t, 4> out, std::uint32_t value) {
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
}

// The high byte is widened to int before the shift, so no bits are lost: 0x34 and 0x12 give
// 0x1234.
constexpr std::uint16_t readLe16(std::uint8_t low, std::uint8_t high) {
    return static_cast<std::uint16_t>(low | (high << 8));
}

constexpr std::uint8_t lowByte(std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }
constexpr std::uint8_t highByte(std::uint16_t value) { return static_cast<std::uint8_t>(value >> 8); }

}  // namespace tone

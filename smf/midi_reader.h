#pragma once
// Reading a Standard MIDI File forward inside one span of bytes. Every read
// says whether its bytes were there; none looks past the span, so a file cut
// short anywhere is found out, never overrun.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tone {

class MidiReader {
public:
    explicit MidiReader(std::span<const std::uint8_t> bytes = {}) : bytes_(bytes) {}

    bool atEnd() const { return position_ == bytes_.size(); }
    std::size_t remaining() const { return bytes_.size() - position_; }
    // 0-based index of the next unread byte.
    std::size_t offset() const { return position_; }

    bool byte(std::uint8_t& out) {
        if (atEnd()) return false;
        out = bytes_[position_++];
        return true;
    }
    bool be16(std::uint32_t& out) { return bigEndian(2, out); }
    bool be24(std::uint32_t& out) { return bigEndian(3, out); }
    bool be32(std::uint32_t& out) { return bigEndian(4, out); }
    // A variable-length quantity: seven bits a byte, most significant first,
    // at most four bytes.
    bool vlq(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            out = (out << 7) | (b & 0x7Fu);
            if ((b & 0x80u) == 0) return true;
        }
        return false;
    }
    bool skip(std::size_t count) {
        if (count > remaining()) return false;
        position_ += count;
        return true;
    }
    // The next `count` bytes, as a span or as a reader of their own.
    bool take(std::size_t count, std::span<const std::uint8_t>& out) {
        if (count > remaining()) return false;
        out = bytes_.subspan(position_, count);
        position_ += count;
        return true;
    }
    bool take(std::size_t count, MidiReader& out) {
        std::span<const std::uint8_t> bytes;
        if (!take(count, bytes)) return false;
        out = MidiReader(bytes);
        return true;
    }
    bool matches(std::span<const std::uint8_t> mark) const {
        return remaining() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes_.begin() + position_);
    }

private:
    bool bigEndian(int count, std::uint32_t& out) {
        if (remaining() < static_cast<std::size_t>(count)) return false;
        out = 0;
        for (int i = 0; i < count; ++i) out = (out << 8) | bytes_[position_++];
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

}  // namespace tone

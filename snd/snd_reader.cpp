#include "snd/snd_reader.h"

#include "common/texts.h"

namespace tone {

std::expected<void, Error> SndReader::store(std::uint8_t byte) {
    if (streamNo_ < 2) {
        auto& stream = streamNo_ == 0 ? stream0_ : stream1_;
        std::size_t& count = streamNo_ == 0 ? count0_ : count1_;
        if (count == stream.size())
            return std::unexpected(Error::snd(11, std::string(texts::kSndTooLarge),
                                              static_cast<std::int64_t>(count0_),
                                              static_cast<std::int64_t>(count1_)));
        stream[count++] = byte;
    }
    // Both bytes of an end mark belong to the stream they end. The test looks
    // at neighbouring bytes of the file, so the last 0xFF of stream 0 and the
    // first of stream 1 count as a pair too.
    if (byte == snd::kEndByte && previousByte_ == snd::kEndByte) ++streamNo_;
    previousByte_ = byte;
    return {};
}

std::expected<void, Error> SndReader::load(ByteSource& input) {
    *this = SndReader{};
    // The last byte of each piece waits until the next piece shows that it was
    // not the last byte of the file.
    std::array<std::uint8_t, 4096> piece;
    bool holding = false;
    std::uint8_t held = 0;
    for (;;) {
        const auto got = input.read(piece);
        if (!got) return std::unexpected(got.error());
        if (*got == 0) break;
        if (holding)
            if (auto stored = store(held); !stored) return stored;
        for (std::size_t i = 0; i + 1 < *got; ++i)
            if (auto stored = store(piece[i]); !stored) return stored;
        held = piece[*got - 1];
        holding = true;
    }
    if (holding && held != snd::kFileEnd) return store(held);
    return {};
}

}  // namespace tone

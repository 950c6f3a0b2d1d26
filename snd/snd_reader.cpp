#include "snd/snd_reader.h"

#include <algorithm>
#include <cstring>

#include "common/file_end.h"
#include "common/texts.h"

namespace tone {

namespace {

// How many of `bytes` belong to the current stream: those up to and including
// the first 0xFF that follows a 0xFF, or all of them. The test looks at
// neighbouring bytes of the file, whatever records they belong to, so
// `previous`, the byte before them, counts too: the last 0xFF of stream 0 and
// the first of stream 1 make a pair as well.
std::size_t streamPart(std::span<const std::uint8_t> bytes, std::uint8_t previous, bool& ends) {
    ends = false;
    if (bytes.empty()) return 0;
    if (previous == snd::kEndByte && bytes[0] == snd::kEndByte) {
        ends = true;
        return 1;
    }
    std::size_t at = 0;
    for (;;) {
        const void* ff = std::memchr(bytes.data() + at, snd::kEndByte, bytes.size() - at);
        if (ff == nullptr) return bytes.size();
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - bytes.data()) + 1;
        if (at == bytes.size()) return at;
        if (bytes[at] == snd::kEndByte) {
            ends = true;
            return at + 1;
        }
    }
}

}  // namespace

std::expected<void, Error> SndReader::store(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty() && streamNo_ < 2) {
        bool ends = false;
        const std::size_t take = streamPart(bytes, previousByte_, ends);
        // Both bytes of an end mark belong to the stream they end.
        auto& stream = streamNo_ == 0 ? stream0_ : stream1_;
        std::size_t& count = streamNo_ == 0 ? count0_ : count1_;
        if (take > stream.size() - count) {
            count = stream.size();  // the bytes stored before the refused one
            return std::unexpected(Error::snd(error_number::kTooLarge, std::string(texts::kSndTooLarge),
                                              static_cast<std::int64_t>(count0_), static_cast<std::int64_t>(count1_)));
        }
        std::copy_n(bytes.begin(), take, stream.begin() + static_cast<std::ptrdiff_t>(count));
        count += take;
        previousByte_ = bytes[take - 1];
        if (ends) ++streamNo_;
        bytes = bytes.subspan(take);
    }
    // Everything after the second end mark is dropped.
    return {};
}

std::expected<void, Error> SndReader::load(ByteSource& input) {
    count0_ = count1_ = 0;
    streamNo_ = 0;
    previousByte_ = 0;
    WithoutFileEnd file(input);
    std::array<std::uint8_t, 4096> piece;
    for (;;) {
        const auto got = file.read(piece);
        if (!got) return std::unexpected(got.error());
        if (*got == 0) return {};
        if (auto stored = store(std::span(piece).first(*got)); !stored) return stored;
        // Past the second end mark nothing can change the streams: a long
        // tail is not read at all.
        if (streamNo_ >= 2) return {};
    }
}

}  // namespace tone

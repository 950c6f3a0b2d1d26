#pragma once
// Reading a stream to its end, or to `atMost` bytes where it holds more,
// straight into the result, which grows by doubling but never past
// `atMost`: the rule of both systems' standard input, each with its own
// read call.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tone {

// `readSome(into, room)` reads at most `room` bytes into `into` and gives
// their count, 0 at the end, or a negative count on a failure (errno says
// which), which ends the read: `failed` is set then.
template <typename ReadSome>
std::vector<std::uint8_t> readUpTo(std::size_t atMost, ReadSome readSome, bool& failed) {
    std::vector<std::uint8_t> bytes;
    std::size_t filled = 0;
    failed = false;
    while (filled < atMost) {
        if (filled == bytes.size()) bytes.resize(std::min(atMost, std::max<std::size_t>(64 * 1024, 2 * filled)));
        const auto count = readSome(bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            failed = true;
            break;
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace tone

#include "system/standard_input.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace tone {

// Read in binary mode: the C library of Windows would otherwise turn CR LF
// into LF and stop at a byte 0x1A, both of which the text may hold.
// Like the POSIX side, the result grows by doubling but never past `atMost`.
std::expected<std::vector<std::uint8_t>, Error> readStandardInput(const std::string& shownName, std::size_t atMost) {
    const int descriptor = ::_fileno(stdin);
    ::_setmode(descriptor, _O_BINARY);
    constexpr std::size_t kLargestRead = 1u << 30;
    std::vector<std::uint8_t> bytes;
    std::size_t filled = 0;
    while (filled < atMost) {
        if (filled == bytes.size()) bytes.resize(std::min(atMost, std::max<std::size_t>(64 * 1024, 2 * filled)));
        const std::size_t room = std::min(kLargestRead, bytes.size() - filled);
        const int count = ::_read(descriptor, bytes.data() + filled, static_cast<unsigned>(room));
        if (count < 0) return std::unexpected(Error::system(RunStep::ReadSource, errno, shownName));
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace tone

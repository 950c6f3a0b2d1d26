#include "system/standard_input.h"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "system/read_up_to.h"

namespace tone {

// Read in binary mode: the C library of Windows would otherwise turn CR LF
// into LF and stop at a byte 0x1A, both of which the text may hold.
std::expected<std::vector<std::uint8_t>, Error> readStandardInput(const std::string& shownName, std::size_t atMost) {
    const int descriptor = ::_fileno(stdin);
    ::_setmode(descriptor, _O_BINARY);
    bool failed = false;
    std::vector<std::uint8_t> bytes = readUpTo(
        atMost,
        [descriptor](std::uint8_t* into, std::size_t room) {
            constexpr std::size_t kLargestRead = 1u << 30;
            return ::_read(descriptor, into, static_cast<unsigned>(std::min(kLargestRead, room)));
        },
        failed);
    if (failed) return std::unexpected(Error::system(RunStep::ReadSource, errno, shownName));
    return bytes;
}

}  // namespace tone

#include "system/standard_input.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

namespace tone {

// Read in binary mode: the C library of Windows would otherwise turn CR LF
// into LF and stop at a byte 0x1A, both of which the text may hold.
std::expected<std::vector<std::uint8_t>, Error> readStandardInput(const std::string& shownName) {
    const int descriptor = ::_fileno(stdin);
    ::_setmode(descriptor, _O_BINARY);
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> piece(64 * 1024);
    for (;;) {
        const int count = ::_read(descriptor, piece.data(), static_cast<unsigned>(piece.size()));
        if (count < 0) return std::unexpected(Error::system(RunStep::ReadSource, errno, shownName));
        if (count == 0) return bytes;
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + count);
    }
}

}  // namespace tone

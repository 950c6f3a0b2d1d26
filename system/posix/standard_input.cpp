#include "system/standard_input.h"

#include <unistd.h>

#include <cerrno>

namespace tone {

std::expected<std::vector<std::uint8_t>, Error> readStandardInput(const std::string& shownName) {
    std::vector<std::uint8_t> bytes;
    std::vector<std::uint8_t> piece(64 * 1024);
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, piece.data(), piece.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::unexpected(Error::system(RunStep::ReadSource, errno, shownName));
        if (count == 0) return bytes;
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + count);
    }
}

}  // namespace tone

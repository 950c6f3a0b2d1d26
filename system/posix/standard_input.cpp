#include "system/standard_input.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace tone {

std::expected<std::vector<std::uint8_t>, Error> readStandardInput(const std::string& shownName, std::size_t atMost) {
    // Read straight into the result, which grows by doubling but never
    // past `atMost`.
    std::vector<std::uint8_t> bytes;
    std::size_t filled = 0;
    while (filled < atMost) {
        if (filled == bytes.size()) bytes.resize(std::min(atMost, std::max<std::size_t>(64 * 1024, 2 * filled)));
        const ssize_t count = ::read(STDIN_FILENO, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return std::unexpected(Error::system(RunStep::ReadSource, errno, shownName));
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace tone

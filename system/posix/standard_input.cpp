/*
 * Feeds the shared readUpTo loop with POSIX read calls on descriptor 0 and turns its failure flag
 * into an Error.
 */
#include "system/standard_input.h"

#include <unistd.h>

#include <cerrno>

#include "system/read_up_to.h"

namespace tone {

std::expected<std::vector<std::uint8_t>, Error> readStandardInput(const std::string& shownName, std::size_t atMost) {
    bool failed = false;
    std::vector<std::uint8_t> bytes = readUpTo(
        atMost,
        [](std::uint8_t* into, std::size_t room) {
            ssize_t count;
            // A signal before any byte arrives gives EINTR, which readUpTo would otherwise take as
            // a failure.
            do count = ::read(STDIN_FILENO, into, room);
            while (count < 0 && errno == EINTR);
            return count;
        },
        failed);
    // Bytes read before the failure are dropped.
    if (failed) return std::unexpected(Error::system(RunStep::ReadSource, errno, shownName));
    return bytes;
}

}  // namespace tone

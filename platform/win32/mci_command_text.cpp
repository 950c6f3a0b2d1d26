/*
 * Splits a command at its first space and its closing " wait", then rebuilds it with quotes around
 * what lies between.
 */
#include "platform/win32/mci_command_text.h"

namespace tone::win32 {

std::string quotePathInMciCommand(std::string_view command) {
    constexpr std::string_view kWait = " wait";
    const auto space = command.find(' ');
    // In "open wait" one space would have to serve both ends: 4 + 5 reaches the size, 9, so the
    // command comes back unchanged.
    if (space == std::string_view::npos || !command.ends_with(kWait) || space + kWait.size() >= command.size())
        return std::string(command);
    const std::string_view verb = command.substr(0, space + 1);
    const std::string_view path = command.substr(space + 1, command.size() - space - 1 - kWait.size());
    if (path.empty() || path.front() == '"') return std::string(command);
    std::string quoted(verb);
    quoted += '"';
    quoted += path;
    quoted += '"';
    quoted += kWait;
    return quoted;
}

}  // namespace tone::win32

#pragma once
// The programs' media commands as MCI takes them. The shell sends
// "open " + path + " wait" and "play " + path + " wait"; MCI splits an
// unquoted path at its first space, so a tune in "My Music" would never open.
// The path (everything between the command word's space and the last
// " wait") goes to MCI in double quotes.

#include <string>
#include <string_view>

namespace tone::win32 {

// `command` with its path in double quotes; a command of another shape, or
// one whose path is quoted already, is returned as it is.
std::string quotePathInMciCommand(std::string_view command);

}  // namespace tone::win32

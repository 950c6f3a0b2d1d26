#pragma once
// The command strings of the media channel, as the programs send them:
// the command word, one space, the path as it is (spaces and all, no
// quotes), one space and "wait".

#include <optional>
#include <string>
#include <string_view>

namespace tone {

struct MciCommand {
    enum class Verb { Open, Play };
    Verb verb;
    std::string path;
};

// Nothing for any other text, and for an empty path.
std::optional<MciCommand> parseMciCommand(std::string_view command);

}  // namespace tone

/*
 * Splits a command by fixed prefix and suffix, matching case and spaces exactly.
 */
#include "platform/fluidsynth/mci_command.h"

#include <array>
#include <utility>

namespace tone {

std::optional<MciCommand> parseMciCommand(std::string_view command) {
    constexpr std::string_view kWait = " wait";
    constexpr std::array<std::pair<std::string_view, MciCommand::Verb>, 2> kVerbs = {{
        {"open ", MciCommand::Verb::Open},
        {"play ", MciCommand::Verb::Play},
    }};
    if (!command.ends_with(kWait)) return std::nullopt;
    for (const auto& [word, verb] : kVerbs) {
        // The size check below also refuses "open wait": its 9 characters are fewer than the 10 of
        // both fixed parts, which would share one space.
        if (!command.starts_with(word)) continue;
        // The path runs to the last " wait", so a path may itself hold one.
        if (command.size() <= word.size() + kWait.size()) return std::nullopt;
        // For "open a wait b wait", 18 - 5 - 5 leaves the 8 characters "a wait b".
        std::string_view path = command.substr(word.size(), command.size() - word.size() - kWait.size());
        return MciCommand{verb, std::string(path)};
    }
    return std::nullopt;
}

}  // namespace tone

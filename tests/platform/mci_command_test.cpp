/*
 * Checks which strings parse as player commands: a lower-case verb, one space, a path that is not
 * empty, and a closing " wait". One test compares the parsed verb and path, the other passes near
 * misses that must yield nothing.
 */
#include "platform/fluidsynth/mci_command.h"

#include <gtest/gtest.h>

namespace tone {
namespace {

TEST(MciCommand, ReadsTheTwoCommandsWithTheirPaths) {
    struct Case {
        std::string_view command;
        MciCommand::Verb verb;
        std::string_view path;
    };
    // Only the last " wait" and one space after the verb are cut off, so "open x wait wait" gives
    // "x wait" and a second leading space stays in the path.
    const Case cases[] = {
        {"open /tmp/song.mid wait", MciCommand::Verb::Open, "/tmp/song.mid"},
        {"play /tmp/song.mid wait", MciCommand::Verb::Play, "/tmp/song.mid"},
        {"open /tmp/my songs/a b.mid wait", MciCommand::Verb::Open, "/tmp/my songs/a b.mid"},
        {"play  x wait", MciCommand::Verb::Play, " x"},
        {"open x wait wait", MciCommand::Verb::Open, "x wait"},
        {"play \x83\x5C.mid wait", MciCommand::Verb::Play, "\x83\x5C.mid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        std::optional<MciCommand> parsed = parseMciCommand(c.command);
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->verb, c.verb);
        EXPECT_EQ(parsed->path, c.path);
    }
}

TEST(MciCommand, RefusesEverythingElse) {
    // In "open wait" one space cannot end the verb and also begin " wait".
    for (std::string_view command :
         {"", "open", "open wait", "open  wait", "play wait", "close x.mid wait", "open x.mid", "play x.mid wait ",
          "OPEN x.mid wait", "openx.mid wait", "stop x.mid wait", " open x.mid wait"}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(parseMciCommand(command));
    }
}

}  // namespace
}  // namespace tone

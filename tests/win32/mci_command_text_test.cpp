#include "platform/win32/mci_command_text.h"

#include <gtest/gtest.h>

#include <string>

namespace tone::win32 {
namespace {

TEST(MciCommandText, PutsThePathInDoubleQuotes) {
    const std::pair<std::string, std::string> cases[] = {
        {"open C:\\A\\SONG.mid wait", "open \"C:\\A\\SONG.mid\" wait"},
        {"play C:\\My Music\\song.mid wait", "play \"C:\\My Music\\song.mid\" wait"},
        // The path runs to the last " wait", so it may hold one itself.
        {"open C:\\a wait b\\x.mid wait", "open \"C:\\a wait b\\x.mid\" wait"},
        {"play \x95\x5C\\x.mid wait", "play \"\x95\x5C\\x.mid\" wait"},  // CP932 bytes pass unchanged
        // Already quoted, or not of the programs' shape: unchanged.
        {"open \"C:\\x.mid\" wait", "open \"C:\\x.mid\" wait"},
        {"close all", "close all"},
        {"play wait", "play wait"},
        {"open  wait", "open  wait"},
    };
    for (const auto& [command, sent] : cases) {
        SCOPED_TRACE(command);
        EXPECT_EQ(quotePathInMciCommand(command), sent);
    }
}

}  // namespace
}  // namespace tone::win32

// Rewriting an author's file replaces it only if it is still the file that
// was read: an editor's save made in between (in place, or as a new file
// renamed over it) stays, and nothing else is left in the folder.

#include "shell/file_rewrite.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>

#include "tests/support/temp_folder.h"

namespace tone {
namespace {

using namespace fake;

TEST(FileRewrite, ReplacesOnlyTheFileAsItWasRead) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> editorSave;
        bool replaced;
    };
    const Case cases[] = {
        {"unchanged", [](const TempFolder&) {}, true},
        {"saved in place, longer", [](const TempFolder& folder) { folder.write("song.mml", "T120 C D E\r\n"); }, false},
        {"saved in place, same size, later",
         [](const TempFolder& folder) {
             folder.write("song.mml", "T120 D\n");
             const auto path = folder.path("song.mml");
             std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(1));
         },
         false},
        {"saved as a new file renamed over it",
         [](const TempFolder& folder) {
             folder.write("new.mml", "T120 D\n");
             std::filesystem::rename(folder.path("new.mml"), folder.path("song.mml"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("file_rewrite");
        const std::string path = folder.write("song.mml", "T120 C\n");
        const std::optional<FileState> asRead = stateOf(path);
        ASSERT_TRUE(asRead);
        c.editorSave(folder);
        const Bytes before = folder.read("song.mml");
        const auto rewritten = rewriteFile(path, bytesOf("T120 C\r\n"), *asRead);
        EXPECT_EQ(rewritten.has_value(), c.replaced);
        if (c.replaced) {
            EXPECT_EQ(folder.read("song.mml"), bytesOf("T120 C\r\n"));
        } else {
            ASSERT_FALSE(rewritten);
            EXPECT_EQ(rewritten.error().step, RunStep::SourceChanged);
            EXPECT_EQ(folder.read("song.mml"), before);
        }
        EXPECT_EQ(folder.names(), std::set<std::string>{"song.mml"});
    }
}

}  // namespace
}  // namespace tone

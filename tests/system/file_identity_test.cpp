// Which file a name leads to: the same-file test over the spellings a
// person uses (a hard link, a symbolic link, another path to the file), the
// names that exist, and the file a link leads to.
#include "system/file_identity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace tone {
namespace {

namespace fs = std::filesystem;

class FileIdentityTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("song.snd", "a");
        folder_.write("other.snd", "a");
        fs::create_hard_link(folder_.path("song.snd"), folder_.path("hard.snd"));
        fs::create_symlink("song.snd", folder_.path("soft.snd"));
        fs::create_symlink("missing.snd", folder_.path("dangling.snd"));
    }

    fake::TempFolder folder_{"file_identity"};
};

TEST_F(FileIdentityTest, TellsOneFileUnderEveryNameFromAnother) {
    const std::string song = folder_.path("song.snd");
    struct Case {
        std::string other;
        bool same;
    };
    const Case cases[] = {
        {song, true},
        {folder_.path("hard.snd"), true},
        {folder_.path("soft.snd"), true},
        {(folder_.root() / "." / "song.snd").string(), true},
        {folder_.path("other.snd"), false},  // the same bytes, another file
        {folder_.path("missing.snd"), false},
        {folder_.path("dangling.snd"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        EXPECT_EQ(sameFile(song, c.other), c.same);
        EXPECT_EQ(sameFile(c.other, song), c.same);
    }
    EXPECT_TRUE(sameFile(folder_.path("missing.snd"), folder_.path("missing.snd")));  // one name, no file yet
    EXPECT_FALSE(sameFile(folder_.path("missing.snd"), folder_.path("dangling.snd")));
    EXPECT_FALSE(identityOf(folder_.path("missing.snd")));
}

TEST_F(FileIdentityTest, NamesThatExistAndTheFileALinkLeadsTo) {
    EXPECT_TRUE(nameExists(folder_.path("song.snd")));
    EXPECT_TRUE(nameExists(folder_.path("dangling.snd")));  // a link to nothing is still a name
    EXPECT_FALSE(nameExists(folder_.path("missing.snd")));

    EXPECT_EQ(linkedFile(folder_.path("soft.snd")), fs::canonical(folder_.path("song.snd")).string());
    for (const char* name : {"song.snd", "hard.snd", "dangling.snd", "missing.snd"})
        EXPECT_EQ(linkedFile(folder_.path(name)), folder_.path(name)) << name;
}

}  // namespace
}  // namespace tone

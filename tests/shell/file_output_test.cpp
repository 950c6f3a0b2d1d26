/*
 * Checks that an output file appears under its target name complete or not at all. Each test
 * starts from a folder holding one earlier file, writes over it through writeWholeFile or
 * OutputFile, then looks at the target's bytes and at the number of files left.
 */
#include "shell/file_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <tuple>
#include <iterator>

#include "common/texts.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const fs::path& path) { return fake::readBytes(path.string()); }

class OutputFileTest : public testing::Test {
protected:
    // Counts every name, so a temporary left beside the target makes it 2 instead of 1.
    std::size_t filesInFolder() const { return folder_.names().size(); }

    fake::TempFolder folder_{"output"};
    // Declared after folder_, because its initializer writes into that folder.
    fs::path target_ = folder_.write("song.snd", "earlier");
};

TEST_F(OutputFileTest, ReplacesTheTargetAndEndsWith1A) {
    const Bytes bytes = {0xFF, 0xFF, 0xFF, 0xFF};
    ASSERT_TRUE(writeWholeFile(target_.string(), bytes));
    EXPECT_EQ(readFile(target_), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x1A}));
    EXPECT_EQ(filesInFolder(), 1u);
}

TEST_F(OutputFileTest, AFailedStepLeavesTheEarlierFileAndNoTemporary) {
    using Step = test::FaultyFileSystem::Step;
    // A failed close is reported with the same text as a failed write.
    const std::tuple<Step, int, std::string_view> cases[] = {
        {Step::Create, EACCES, texts::kStepCreateOutput},
        {Step::Write, ENOSPC, texts::kStepWriteOutput},
        {Step::Close, EIO, texts::kStepWriteOutput},
        {Step::Rename, EXDEV, texts::kStepRenameOutput},
    };
    // The cases share one target: each must leave the earlier bytes in place for the next to find.
    for (const auto& [step, errnoValue, text] : cases) {
        SCOPED_TRACE(static_cast<int>(step));
        test::FaultyFileSystem failing(step, "", errnoValue);
        const Bytes bytes = {1, 2, 3};
        const auto result = writeWholeFile(target_.string(), bytes, failing);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, Error::Kind::System);
        EXPECT_EQ(result.error().text, text);
        EXPECT_EQ(result.error().number, errnoValue);
        // The error names the target the caller asked for, even when the failing step is the
        // create or the rename.
        EXPECT_EQ(result.error().path, target_.string());
        EXPECT_EQ(readFile(target_), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(OutputFileTest, AbandonedFileLeavesNothing) {
    {
        // Goes out of scope at the closing brace without being finished, so the checks below see
        // what its destructor leaves.
        auto file = OutputFile::create(target_.string());
        ASSERT_TRUE(file);
        const Bytes bytes = {1, 2, 3};
        ASSERT_TRUE(file->append(bytes));
    }
    EXPECT_EQ(readFile(target_), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    EXPECT_EQ(filesInFolder(), 1u);
}

}  // namespace
}  // namespace tone

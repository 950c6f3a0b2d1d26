// Sources that are no regular files, on POSIX systems (FIFOs and /dev;
// tests/win32 has Windows' own cases).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "shell/source_file.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

namespace fs = std::filesystem;

TEST(SourceFilePosix, RefusesWhatCannotBeConverted) {
    const fake::TempFolder temp{"source"};
    const std::string missing = temp.path("missing.mml");
    const std::string empty = temp.write("empty.mml", "");
    const std::string fifo = temp.path("fifo.mml");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = temp.path("folder.mml");
    fs::create_directory(folder);
    // A FIFO without a writer must not keep the open waiting.
    ::alarm(10);
    struct Case {
        ConversionPaths paths;
        RunStep step;
        int number;
        std::string path;
    };
    const Case cases[] = {
        {mmlConversionPaths(missing), RunStep::OpenSource, ENOENT, missing},
        {mmlConversionPaths(empty), RunStep::EmptySource, 0, empty},
        {mmlConversionPaths(fifo), RunStep::SourceNotFile, 0, fifo},
        {mmlConversionPaths(folder), RunStep::SourceNotFile, 0, folder},
        {sndConversionPaths("/dev/zero"), RunStep::SourceNotFile, 0, "/dev/zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto opened = openSource(c.paths);
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error(), Error::system(c.step, c.number, c.path));
    }
    ::alarm(0);
}

}  // namespace
}  // namespace tone

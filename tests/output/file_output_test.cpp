#include "output/file_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <tuple>
#include <iterator>
#include <optional>

#include "system/interrupt_cleanup.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes readFile(const fs::path& path) { return fake::readBytes(path.string()); }

// Each test starts with one file, song.snd, holding "earlier", so a count of 1 afterwards means no
// temporary is left. folder_ must stay declared before target_, whose initializer writes into it.
class OutputFileTest : public testing::Test {
protected:
    std::size_t filesInFolder() const { return folder_.names().size(); }

    fake::TempFolder folder_{"output"};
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
    // Each row gives the step that fails, its errno and the step reported. A failed close counts
    // as a failed write, since data may be lost there too.
    const std::tuple<Step, int, RunStep> cases[] = {
        {Step::Create, EACCES, RunStep::CreateOutput},
        {Step::Write, ENOSPC, RunStep::WriteOutput},
        {Step::Close, EIO, RunStep::WriteOutput},
        {Step::Rename, EXDEV, RunStep::RenameOutput},
    };
    for (const auto& [step, errnoValue, reportedStep] : cases) {
        SCOPED_TRACE(static_cast<int>(step));
        test::FaultyFileSystem failing(step, "", errnoValue);
        const Bytes bytes = {1, 2, 3};
        const auto result = writeWholeFile(target_.string(), bytes, failing);
        ASSERT_FALSE(result);
        // The error names the target, not the temporary file the step worked on.
        EXPECT_EQ(result.error(), Error::system(reportedStep, errnoValue, target_.string()));
        EXPECT_EQ(readFile(target_), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

TEST_F(OutputFileTest, AbandonedFileLeavesNothing) {
    {
        auto file = OutputFile::create(target_.string());
        ASSERT_TRUE(file);
        const Bytes bytes = {1, 2, 3};
        ASSERT_TRUE(file->append(bytes));
    }
    EXPECT_EQ(readFile(target_), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    EXPECT_EQ(filesInFolder(), 1u);
}

// A commit in two steps, as a batch makes it: the target stays as it was
// until the finished file is placed, and stays so when the file is
// abandoned instead or its rename fails.
TEST_F(OutputFileTest, AFinishedFileReplacesTheTargetOnlyOncePlaced) {
    const Bytes earlier = {'e', 'a', 'r', 'l', 'i', 'e', 'r'};
    const Bytes bytes = {7, 8, 9};
    enum class End { Placed, Abandoned, RenameFails };
    for (const End end : {End::Placed, End::Abandoned, End::RenameFails}) {
        SCOPED_TRACE(static_cast<int>(end));
        test::FaultyFileSystem failing(test::FaultyFileSystem::Step::Rename, "", EXDEV);
        FileSystem& fileSystem = end == End::RenameFails ? failing : systemFileSystem();
        {
            auto file = OutputFile::create(target_.string(), fileSystem);
            ASSERT_TRUE(file);
            ASSERT_TRUE(file->append(bytes));
            ASSERT_TRUE(file->finish());
            EXPECT_EQ(readFile(target_), earlier);
            if (end == End::Placed) {
                ASSERT_TRUE(file->place());
            } else if (end == End::RenameFails) {
                const auto placed = file->place();
                ASSERT_FALSE(placed);
                EXPECT_EQ(placed.error(), Error::system(RunStep::RenameOutput, EXDEV, target_.string()));
            }
        }
        EXPECT_EQ(readFile(target_), end == End::Placed ? (Bytes{7, 8, 9, 0x1A}) : earlier);
        EXPECT_EQ(filesInFolder(), 1u);
        if (end == End::Placed) folder_.write("song.snd", earlier);
    }
}

// Whether the file has blocks on its device for all of its data: extents,
// and none of them left to delayed allocation.
bool allocated(const fs::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    constexpr std::size_t kExtents = 32;
    std::vector<std::uint8_t> buffer(sizeof(fiemap) + kExtents * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    map->fm_length = FIEMAP_MAX_OFFSET;
    map->fm_extent_count = kExtents;
    const bool asked = ::ioctl(descriptor, FS_IOC_FIEMAP, map) == 0;
    ::close(descriptor);
    if (!asked || map->fm_mapped_extents == 0) return false;
    for (std::uint32_t i = 0; i < map->fm_mapped_extents; ++i)
        if (map->fm_extents[i].fe_flags & FIEMAP_EXTENT_DELALLOC) return false;
    return true;
}

// On ext4 a rename over an earlier file writes the new file's data itself,
// as a guard against a crash leaving the name on an empty file. A finished
// file's writing begins at once instead, before its rename, for a batch
// that writes its next file meanwhile: its blocks are allocated without
// waiting for the rename.
TEST_F(OutputFileTest, AFinishedFileIsOnItsWayToTheDeviceBeforeItsRename) {
    struct statfs status {};
    ASSERT_EQ(::statfs(folder_.root().c_str(), &status), 0);
    if (status.f_type != EXT4_SUPER_MAGIC) GTEST_SKIP() << "the test folder is not on ext4";
    // Named from the start, so that the test can look at it before its rename.
    auto file = OutputFile::create(target_.string(), namedTemporaryFileSystem());
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->append(Bytes(64 * 1024, 0x55)));
    ASSERT_TRUE(file->finish());
    fs::path temporary;
    for (const std::string& name : folder_.names())
        if (name.starts_with(".tone-")) temporary = folder_.path(name);
    ASSERT_FALSE(temporary.empty());
    // The writing begins on a thread of the program's own, within
    // microseconds; the kernel's own writeback of a new file waits far
    // longer than this test does.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!allocated(temporary) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(allocated(temporary));
    ASSERT_TRUE(file->place());
    EXPECT_EQ(readFile(target_).size(), 64u * 1024 + 1);
}

// Both ways of making the temporary file: without a name until it is
// complete, and named from the start.
struct Way {
    const char* name;
    FileSystem& (*fileSystem)();
};
const Way kWays[] = {{"Unnamed", systemFileSystem}, {"Named", namedTemporaryFileSystem}};

TEST_F(OutputFileTest, AReplacedFileKeepsItsModeAndOwner) {
    const bool root = ::geteuid() == 0;
    constexpr uid_t kNobody = 65534;
    for (const Way& way : kWays) {
        // Under a umask of 022 a new file would get 0644, which is none of these modes, so a match
        // there shows the mode was carried over.
        for (const mode_t mode : {0600, 0640, 0755}) {
            SCOPED_TRACE(std::string(way.name) + " " + std::to_string(mode));
            ::chmod(target_.c_str(), mode);
            // Giving a file to another user takes root; without it only the mode is checked.
            if (root) {
                ASSERT_EQ(::chown(target_.c_str(), kNobody, kNobody), 0);
            }
            const Bytes bytes = {1, 2};
            ASSERT_TRUE(writeWholeFile(target_.string(), bytes, way.fileSystem()));
            struct stat status {};
            ASSERT_EQ(::stat(target_.c_str(), &status), 0);
            EXPECT_EQ(status.st_mode & 07777, mode);
            if (root) {
                EXPECT_EQ(status.st_uid, kNobody);
                EXPECT_EQ(status.st_gid, kNobody);
            }
            EXPECT_EQ(readFile(target_), (Bytes{1, 2, 0x1A}));
        }
    }
}

// A POSIX ACL in the kernel's form: a version, then tag, permissions and id
// for each entry, sorted by tag.
Bytes aclGranting(uid_t user, int ownerBits, int groupBits, int userBits) {
    constexpr std::uint32_t kNoId = 0xFFFFFFFF;
    struct Entry {
        std::uint16_t tag;
        int bits;
        std::uint32_t id;
    };
    const Entry entries[] = {{0x01, ownerBits, kNoId},             // the owner
                             {0x02, userBits, user},               // the named user
                             {0x04, groupBits, kNoId},             // the owning group
                             {0x10, userBits | groupBits, kNoId},  // the mask
                             {0x20, 0, kNoId}};                    // others
    Bytes acl = {2, 0, 0, 0};
    for (const Entry& entry : entries) {
        for (const std::uint32_t field : {std::uint32_t{entry.tag}, std::uint32_t(entry.bits)})
            acl.insert(acl.end(), {std::uint8_t(field), std::uint8_t(field >> 8)});
        for (int i = 0; i < 4; ++i) acl.push_back(std::uint8_t(entry.id >> (8 * i)));
    }
    return acl;
}

std::optional<Bytes> attribute(const fs::path& path, const char* name) {
    Bytes value(4096);
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// The ACL and the other extended attributes go over to the new file: a named
// user keeps access and the owning group gains none (its bits show the
// ACL's mask). An ACL that the folder would give a new file is not added to
// a replaced file that had none.
TEST_F(OutputFileTest, AReplacedFileKeepsItsAclAndExtendedAttributes) {
    constexpr uid_t kDaemon = 1;
    const Bytes acl = aclGranting(kDaemon, 6, 0, 6);
    const Bytes origin = {'m', 'i', 'n', 'e'};
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ::chmod(target_.c_str(), 0600);
        if (::setxattr(target_.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
            ::setxattr(target_.c_str(), "user.origin", origin.data(), origin.size(), 0) != 0)
            GTEST_SKIP() << "the test folder's file system has no ACLs or user attributes";
        ASSERT_TRUE(writeWholeFile(target_.string(), Bytes{1}, way.fileSystem()));
        EXPECT_EQ(attribute(target_, "system.posix_acl_access"), acl);
        EXPECT_EQ(attribute(target_, "user.origin"), origin);
        struct stat status {};
        ASSERT_EQ(::stat(target_.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0660u);  // the group bits are the mask

        // The folder's default ACL would grant the named user access to new files.
        const fs::path plain = folder_.write("plain.mid", "earlier");
        ::chmod(plain.c_str(), 0600);
        const fs::path folder = plain.parent_path();
        ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0), 0);
        ASSERT_TRUE(writeWholeFile(plain.string(), Bytes{2}, way.fileSystem()));
        EXPECT_EQ(attribute(plain, "system.posix_acl_access"), std::nullopt);
        ASSERT_EQ(::stat(plain.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u);
        ::removexattr(folder.c_str(), "system.posix_acl_default");
    }
}

// An attribute that cannot be taken over refuses the replace: a user
// attribute of a file its owner may write but not read (mode 0200) cannot be
// read. Root may read any file, so the replace is then made as "nobody".
TEST_F(OutputFileTest, AReplaceThatCannotKeepAnAttributeIsRefused) {
    constexpr uid_t kNobody = 65534;
    const Bytes origin = {'m', 'i', 'n', 'e'};
    if (::setxattr(target_.c_str(), "user.origin", origin.data(), origin.size(), 0) != 0)
        GTEST_SKIP() << "the test folder's file system has no user attributes";
    ::chmod(target_.c_str(), 0200);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(folder_.root().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(target_.c_str(), kNobody, kNobody), 0);
    }
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
            const auto written = writeWholeFile(target_.string(), Bytes{1}, way.fileSystem());
            ::_exit(written ? 0 : written.error().step == RunStep::CreateOutput ? written.error().number : 101);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), EACCES);
        EXPECT_EQ(readFile(target_), fake::bytesOf("earlier"));
        EXPECT_EQ(attribute(target_, "user.origin"), origin);
        EXPECT_EQ(filesInFolder(), 1u);
    }
}

// An output that must not replace an earlier file takes its name in the
// commit itself: a file that appears under the name while the output is
// written (an author's save) stays, and no temporary is left.
TEST_F(OutputFileTest, AnOutputThatMustNotReplaceLeavesAFileSavedMeanwhile) {
    const fs::path fresh = folder_.path("song.mml");
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        fs::remove(fresh);
        auto output = OutputFile::create(fresh.string(), way.fileSystem(), Replace::Never);
        ASSERT_TRUE(output);
        ASSERT_TRUE(output->append(Bytes{1, 2}));
        folder_.write("song.mml", "the author's");
        const auto committed = output->commit();
        ASSERT_FALSE(committed);
        EXPECT_EQ(committed.error().step, RunStep::RenameOutput);
        EXPECT_EQ(committed.error().number, EEXIST);
        EXPECT_EQ(readFile(fresh), fake::bytesOf("the author's"));
        EXPECT_EQ(filesInFolder(), 2u);  // song.snd and song.mml
        // Without a file of its name, it is written as any output.
        fs::remove(fresh);
        ASSERT_TRUE(writeWholeFile(fresh.string(), Bytes{3}, way.fileSystem()));
    }
}

TEST_F(OutputFileTest, ANewFileGetsTheUsualMode) {
    const fs::path fresh = fs::path(folder_.path("fresh.mid"));
    // 0666 without the bits of 027 is 0640, the mode expected below. The mask belongs to the whole
    // process, so the old one is put back at the end.
    const mode_t mask = ::umask(027);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        // Without this the second way would replace the first one's file and keep its mode instead
        // of making a new one.
        fs::remove(fresh);
        ASSERT_TRUE(writeWholeFile(fresh.string(), Bytes{7}, way.fileSystem()));
        struct stat status {};
        ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0640u);
    }
    ::umask(mask);
}

// The longest name a folder allows: the temporary name must not be longer.
TEST_F(OutputFileTest, WritesATargetWithTheLongestName) {
    // 251 + 4 = 255 bytes, the usual Linux limit for a file name. A temporary name made by adding
    // to it would be refused.
    const fs::path longest = fs::path(folder_.path(std::string(251, 'n') + ".mml"));
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        ASSERT_TRUE(writeWholeFile(longest.string(), Bytes{'C'}, way.fileSystem()));
        EXPECT_EQ(readFile(longest), (Bytes{'C', 0x1A}));
    }
    EXPECT_EQ(filesInFolder(), 2u);
}

// A process that is stopped while an output is half written: a child writes
// part of an output, tells the parent, and waits to be signalled.
struct Interruption {
    const char* name;
    int signalNumber;
    FileSystem& (*fileSystem)();
};

// Finds out by trying whether the folder's file system supports O_TMPFILE. The file has no name,
// so closing it leaves nothing behind.
bool unnamedFilesAllowed(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (descriptor < 0) return false;
    ::close(descriptor);
    return true;
}

TEST_F(OutputFileTest, AnInterruptedWriteLeavesNoTemporaryFile) {
    const Interruption cases[] = {
        {"SIGINT", SIGINT, namedTemporaryFileSystem},
        {"SIGTERM", SIGTERM, namedTemporaryFileSystem},
        {"SIGHUP", SIGHUP, namedTemporaryFileSystem},
        {"SIGKILL", SIGKILL, systemFileSystem},
    };
    // Stopped while written, and once finished, waiting to be placed.
    for (const bool finished : {false, true})
        for (const Interruption& interruption : cases) {
            SCOPED_TRACE(std::string(interruption.name) + (finished ? ", finished" : ""));
            if (interruption.signalNumber == SIGKILL && !unnamedFilesAllowed(folder_.root())) continue;
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            std::fflush(nullptr);
            const pid_t child = ::fork();
            if (child == 0) {
                removeTemporariesOnInterrupt();
                auto file = OutputFile::create(target_.string(), interruption.fileSystem());
                const Bytes bytes(4096, 0x55);
                if (!file || !file->append(bytes)) ::_exit(1);
                if (finished && !file->finish()) ::_exit(1);
                (void)::write(ready[1], "r", 1);
                for (;;) ::pause();
            }
            ::close(ready[1]);
            char byte = 0;
            ASSERT_EQ(::read(ready[0], &byte, 1), 1);
            ::close(ready[0]);
            // The named temporary file is there while the output is being written.
            if (interruption.fileSystem == namedTemporaryFileSystem) {
                EXPECT_EQ(filesInFolder(), 2u);
            }
            ::kill(child, interruption.signalNumber);
            int status = 0;
            ::waitpid(child, &status, 0);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == interruption.signalNumber) << status;
            EXPECT_EQ(readFile(target_), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
            EXPECT_EQ(filesInFolder(), 1u);
        }
}

}  // namespace
}  // namespace tone

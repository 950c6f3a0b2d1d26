// A folder in which nothing can be created, made so for real, in two ways;
// the run happens in a child process each time. Either the child has a mount
// namespace of its own in which the folder is bound read-only (even root
// cannot write there, and nothing outside the child sees the mount), or the
// child runs as the unprivileged user "nobody" in a folder it may not write
// to. A way that this machine does not allow is skipped.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "program_run.h"

namespace tone::test {
namespace {

// How the child made the folder read-only; the exit status tells the parent.
enum ChildExit : int {
    kAsExpected = 0,
    kWrongOutcome = 1,
    kCannotRestrict = 3,
};

bool bindReadOnly(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0) return false;
    // Keep the new mount to this namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    if (::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool becomeNobody() {
    if (::geteuid() != 0) return true;  // permission bits stop an ordinary user already
    constexpr uid_t kNobody = 65534;
    return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 && ::geteuid() == kNobody;
}

enum class Restriction { ReadOnlyMount, Unprivileged };

// Runs the program in a child restricted as asked; returns its exit status.
int runRestricted(const fake::TempFolder& folder, const Program& program, Restriction restriction) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool restricted = restriction == Restriction::ReadOnlyMount ? bindReadOnly(folder.root().string())
                                                                          : becomeNobody();
        if (!restricted) ::_exit(kCannotRestrict);
        const int expectedErrno = restriction == Restriction::ReadOnlyMount ? EROFS : EACCES;
        const RunResult run = runProgram(folder, program, systemFileSystem());
        const bool reported =
            contains(run, runtimeBox(RunStep::CreateOutput, expectedErrno, folder.path(program.firstOutput)));
        const bool expected = run.exitStatus == kExitRuntimeFailure && reported && !offeredPlayback(run);
        if (!expected) {
            for (const std::string& call : run.calls) std::fprintf(stderr, "  %s\n", call.c_str());
        }
        ::_exit(expected ? kAsExpected : kWrongOutcome);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Case {
    const Program* program;
    Restriction restriction;
};

class ReadOnlyFolder : public testing::TestWithParam<Case> {};

TEST_P(ReadOnlyFolder, RefusesToCreateAndLeavesTheFolderAsItWas) {
    const Program& program = *GetParam().program;
    const Restriction restriction = GetParam().restriction;
    fake::TempFolder folder;
    prepare(folder, program);
    // Readable by anyone; for the unprivileged run, writable by no one else.
    ::chmod(folder.root().c_str(), restriction == Restriction::Unprivileged ? 0555 : 0755);
    for (const char* name : {program.source, program.firstOutput, program.midi})
        ::chmod(folder.path(name).c_str(), 0644);

    const int status = runRestricted(folder, program, restriction);
    ::chmod(folder.root().c_str(), 0755);
    if (status == kCannotRestrict) GTEST_SKIP() << "this machine does not allow that restriction";
    EXPECT_EQ(status, kAsExpected);
    EXPECT_EQ(folder.read(program.firstOutput), kEarlierFirst);
    EXPECT_EQ(folder.read(program.midi), kEarlierMidi);
    EXPECT_EQ(folder.names(), (std::set<std::string>{program.source, program.firstOutput, program.midi}));
}

INSTANTIATE_TEST_SUITE_P(
    BothPrograms, ReadOnlyFolder,
    testing::Values(Case{&kTonewright, Restriction::ReadOnlyMount}, Case{&kTonewright, Restriction::Unprivileged},
                    Case{&kToneback, Restriction::ReadOnlyMount}, Case{&kToneback, Restriction::Unprivileged}),
    [](const testing::TestParamInfo<Case>& info) {
        return std::string(info.param.program->name) +
               (info.param.restriction == Restriction::ReadOnlyMount ? "ReadOnlyMount" : "AsNobody");
    });

}  // namespace
}  // namespace tone::test

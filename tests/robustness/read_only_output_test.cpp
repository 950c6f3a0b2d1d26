// An output that its owner made read-only, in a folder the program may
// write to: the run fails as for an output that cannot be created, and the
// file stays as it was. Root may write to any file, so the run happens in a
// child that runs as the unprivileged user "nobody", who owns the folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "program_run.h"

namespace tone::test {
namespace {

constexpr uid_t kNobody = 65534;

struct Case {
    const Program* program;
    bool midiReadOnly;  // otherwise the first output is read-only
};

class ReadOnlyOutput : public testing::TestWithParam<Case> {};

TEST_P(ReadOnlyOutput, IsNotReplacedAndTheRunFails) {
    const Program& program = *GetParam().program;
    const char* readOnly = GetParam().midiReadOnly ? program.midi : program.firstOutput;
    fake::TempFolder folder;
    prepare(folder, program);
    const bool root = ::geteuid() == 0;
    for (const char* name : {program.source, program.firstOutput, program.midi}) {
        ::chmod(folder.path(name).c_str(), 0644);
        if (root) {
            ASSERT_EQ(::chown(folder.path(name).c_str(), kNobody, kNobody), 0);
        }
    }
    if (root) {
        ASSERT_EQ(::chown(folder.root().c_str(), kNobody, kNobody), 0);
    }
    ::chmod(folder.root().c_str(), 0755);
    ::chmod(folder.path(readOnly).c_str(), 0444);

    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(3);
        const RunResult run = runProgram(folder, program, systemFileSystem());
        const bool reported = contains(run, runtimeBox(RunStep::CreateOutput, EACCES, folder.path(readOnly)));
        const bool expected = run.exitStatus == kExitRuntimeFailure && reported && !offeredPlayback(run);
        if (!expected) {
            for (const std::string& call : run.calls) std::fprintf(stderr, "  %s\n", call.c_str());
        }
        ::_exit(expected ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot run as nobody here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.read(readOnly), GetParam().midiReadOnly ? kEarlierMidi : kEarlierFirst);
    struct stat kept {};
    ASSERT_EQ(::stat(folder.path(readOnly).c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mode & 07777, 0444u);
    EXPECT_EQ(folder.names(), (std::set<std::string>{program.source, program.firstOutput, program.midi}));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ReadOnlyOutput,
                         testing::Values(Case{&kTonewright, false}, Case{&kTonewright, true}, Case{&kToneback, false},
                                         Case{&kToneback, true}),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.program->name) +
                                    (info.param.midiReadOnly ? "MidiFile" : "FirstOutput");
                         });

}  // namespace
}  // namespace tone::test

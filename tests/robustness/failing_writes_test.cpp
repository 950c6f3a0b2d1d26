// An output that cannot be created, written, closed or put in place: the
// earlier file of that name keeps its contents, no temporary file is left,
// the run-time error report names the failing step and the file, and the
// program neither fills the bar nor offers to play.

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <set>

#include "tests/support/faulty_file_system.h"
#include "program_run.h"

namespace tone::test {
namespace {

using Step = FaultyFileSystem::Step;

struct Fault {
    const char* what;
    const Program* program;
    Step step;
    const char* suffix;  // of the output that fails
    int errnoValue;
    int nth;  // for Write: which write of that output fails
    RunStep reportedStep;
};

// The SND and MIDI files are written in one piece and closed with one more
// write of 0x1A; the MML text is written a line at a time.
const Fault kFaults[] = {
    {"SND file not created", &kTonewright, Step::Create, ".snd", EACCES, 1, RunStep::CreateOutput},
    {"SND file full disk", &kTonewright, Step::Write, ".snd", ENOSPC, 1, RunStep::WriteOutput},
    {"SND file end byte", &kTonewright, Step::Write, ".snd", ENOSPC, 2, RunStep::WriteOutput},
    {"SND file not closed", &kTonewright, Step::Close, ".snd", EIO, 1, RunStep::WriteOutput},
    {"SND file not renamed", &kTonewright, Step::Rename, ".snd", EACCES, 1, RunStep::RenameOutput},
    {"MIDI file after SND not created", &kTonewright, Step::Create, ".mid", EMFILE, 1, RunStep::CreateOutput},
    {"MIDI file after SND full disk", &kTonewright, Step::Write, ".mid", EDQUOT, 1, RunStep::WriteOutput},
    {"MIDI file after SND not closed", &kTonewright, Step::Close, ".mid", EIO, 1, RunStep::WriteOutput},
    {"MIDI file after SND not renamed", &kTonewright, Step::Rename, ".mid", EBUSY, 1, RunStep::RenameOutput},
    {"read-only folder, tonewright", &kTonewright, Step::Create, "", EROFS, 1, RunStep::CreateOutput},
    {"MML file not created", &kToneback, Step::Create, ".mml", EACCES, 1, RunStep::CreateOutput},
    {"MML file first line", &kToneback, Step::Write, ".mml", ENOSPC, 1, RunStep::WriteOutput},
    {"MML file third line", &kToneback, Step::Write, ".mml", ENOSPC, 3, RunStep::WriteOutput},
    {"MML file end byte", &kToneback, Step::Write, ".mml", ENOSPC, 4, RunStep::WriteOutput},
    {"MML file not closed", &kToneback, Step::Close, ".mml", EIO, 1, RunStep::WriteOutput},
    {"MML file not renamed", &kToneback, Step::Rename, ".mml", EACCES, 1, RunStep::RenameOutput},
    {"MIDI file after MML not created", &kToneback, Step::Create, ".mid", EACCES, 1, RunStep::CreateOutput},
    {"MIDI file after MML full disk", &kToneback, Step::Write, ".mid", ENOSPC, 1, RunStep::WriteOutput},
    {"MIDI file after MML not renamed", &kToneback, Step::Rename, ".mid", EXDEV, 1, RunStep::RenameOutput},
    {"read-only folder, toneback", &kToneback, Step::Create, "", EROFS, 1, RunStep::CreateOutput},
};

class FailingWrite : public testing::TestWithParam<Fault> {};

TEST_P(FailingWrite, KeepsTheEarlierFileAndClaimsNoSuccess) {
    const Fault& fault = GetParam();
    const Program& program = *fault.program;
    fake::TempFolder folder;
    prepare(folder, program);
    // What a run without the fault writes as the first output.
    fake::TempFolder clean("clean");
    prepare(clean, program);
    ASSERT_EQ(runProgram(clean, program, systemFileSystem()).exitStatus, kExitNormal);

    FaultyFileSystem faulty(fault.step, fault.suffix, fault.errnoValue, fault.nth);
    const RunResult run = runProgram(folder, program, faulty);

    const bool midiFailed = std::string_view(fault.suffix) == ".mid";
    const std::string failedPath = folder.path(midiFailed ? program.midi : program.firstOutput);
    EXPECT_EQ(run.exitStatus, kExitRuntimeFailure);
    EXPECT_TRUE(contains(run, runtimeBox(fault.reportedStep, fault.errnoValue, failedPath)));
    EXPECT_FALSE(offeredPlayback(run));
    EXPECT_FALSE(filledTheBar(run));
    // The earlier file of the failing output is as it was; an output written
    // before it is complete.
    EXPECT_EQ(folder.read(program.midi), kEarlierMidi);
    EXPECT_EQ(folder.read(program.firstOutput), midiFailed ? clean.read(program.firstOutput) : kEarlierFirst);
    EXPECT_EQ(folder.names(), (std::set<std::string>{program.source, program.firstOutput, program.midi}));
}

INSTANTIATE_TEST_SUITE_P(EachStepOfEachOutput, FailingWrite, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<Fault>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace tone::test

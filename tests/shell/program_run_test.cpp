// What the runs of tonewright and toneback share, over a recording platform:
// a cancelled dialog, and a source that cannot be converted, each with the
// whole sequence of calls a person sees and the files left.

#include <gtest/gtest.h>

#include <cerrno>

#include "shell/conversion_driver.h"
#include "shell/output_paths.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_sequence.h"
#include "tests/support/temp_folder.h"

namespace tone {
namespace {

using namespace fake;

struct Program {
    const char* name;
    int (*run)(Platform&, FileSystem&);
    FileDialogSettings dialog;
    ConversionPaths (*paths)(std::string sourcePath);
    const char* sourceExtension;  // ".mml" or ".snd"
    const char* firstExtension;   // the first output's
    std::string_view tune;        // a source the program converts
};

void PrintTo(const Program& program, std::ostream* out) { *out << program.name; }

class ProgramRun : public testing::TestWithParam<Program> {
protected:
    void expectRun(Script script, const Calls& expected) {
        RecordingPlatform recording(std::move(script));
        Platform platform = recording.platform();
        exitStatus_ = GetParam().run(platform, systemFileSystem());
        EXPECT_EQ(seen(recording.calls()), expected);
    }
    std::string name(std::string_view stem, std::string_view extension) const {
        return std::string(stem) + std::string(extension);
    }

    TempFolder folder_{GetParam().name};
    int exitStatus_ = -1;
};

TEST_P(ProgramRun, CancelShowsTheBoxAndCreatesNothing) {
    const Program& program = GetParam();
    const std::string song = name("song", program.sourceExtension);
    folder_.write(song, program.tune);
    expectRun(Script(), cancelled(program.dialog));
    EXPECT_EQ(exitStatus_, kExitNormal);
    EXPECT_EQ(folder_.names(), std::set<std::string>{song});
}

// A source that cannot be converted stops the run at the set-up, before the
// frame is drawn and before any output is created.
TEST_P(ProgramRun, ASourceThatCannotBeReadStopsAtTheSetUp) {
    const Program& program = GetParam();
    const std::string empty = folder_.write(name("empty", program.sourceExtension), "");
    const std::string missing = folder_.path(name("missing", program.sourceExtension));
    // Sources that one of their outputs would replace.
    const std::string firstIsSource = folder_.write(name("tune", program.firstExtension), program.tune);
    const std::string midiIsSource = folder_.write("tune.mid", program.tune);
    struct Case {
        std::string chosen;
        Error error;
    };
    const Case cases[] = {
        {empty, Error::system(RunStep::EmptySource, 0, empty)},
        {missing, Error::system(RunStep::OpenSource, ENOENT, missing)},
        {firstIsSource, Error::system(RunStep::OutputIsSource, 0, firstIsSource)},
        {midiIsSource, Error::system(RunStep::OutputIsSource, 0, midiIsSource)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        const ConversionPaths names = program.paths(c.chosen);
        expectRun(Script(c.chosen), choosing(program.dialog) + Calls{paths(names.source, names.firstOutput, names.midi),
                                                                     runtimeReport(c.error)});
        EXPECT_EQ(exitStatus_, kExitRuntimeFailure);
    }
    EXPECT_EQ(folder_.names(), (std::set<std::string>{name("empty", program.sourceExtension),
                                                      name("tune", program.firstExtension), "tune.mid"}));
    EXPECT_EQ(readBytes(firstIsSource), bytesOf(program.tune));
    EXPECT_EQ(readBytes(midiIsSource), bytesOf(program.tune));
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ProgramRun,
                         testing::Values(Program{"tonewright", runTonewright, kMmlDialog, mmlConversionPaths, ".mml",
                                                 ".snd", "CDE\r\n"},
                                         Program{"toneback", runToneback, kSndDialog, sndConversionPaths, ".snd",
                                                 ".mml", std::string_view("\xFF\xFF\xFF\xFF", 4)}),
                         [](const testing::TestParamInfo<Program>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tone

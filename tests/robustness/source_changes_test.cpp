// A source that changes between the file dialog and the read: removed before
// it is opened, removed once it is open, or cut short after its size was
// taken for the progress bar. The program reports what it cannot do, or
// converts exactly what it read; it never reads beyond what is there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>

#include "program_run.h"

namespace tone::test {
namespace {

// Runs a hook after the file dialog, when the frame is drawn (the source is
// open and its size taken by then) and at the first fill of the bar (the
// first piece of an MML source has been read).
class Hooks final : public Desktop, public ProgressBar {
public:
    explicit Hooks(fake::RecordingPlatform& recording) : recording_(recording) {}

    std::function<void()> afterChoosing = [] {};
    std::function<void()> atFrame = [] {};
    std::function<void()> atFirstFill = [] {};

    std::optional<std::string> chooseSourceFile(const FileDialogSettings& settings) override {
        auto chosen = recording_.chooseSourceFile(settings);
        afterChoosing();
        return chosen;
    }
    Answer messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) override {
        return recording_.messageBox(caption, text, buttons, icon);
    }
    void beep() override { recording_.beep(); }
    void processEvents() override { recording_.processEvents(); }
    void drawFrame() override {
        recording_.drawFrame();
        atFrame();
    }
    // Not recorded: a long source draws millions of times.
    void fillTo(float x) override {
        if (fills++ == 0) atFirstFill();
        highestBeforeLast = std::max(highestBeforeLast, last);
        last = x;
    }

    long long fills = 0;
    float last = 0;
    float highestBeforeLast = 0;  // the last fill is the full bar once both outputs are written

private:
    fake::RecordingPlatform& recording_;
};

struct HookedRun : RunResult {
    float lastFill = 0;
    float highestFillBeforeLast = 0;
};

HookedRun runHooked(const fake::TempFolder& folder, const Program& program, const std::function<void(Hooks&)>& set) {
    fake::RecordingPlatform recording(fake::Script{folder.path(program.source), {Answer::No}, {}});
    Hooks hooks(recording);
    set(hooks);
    Platform platform{recording, hooks, hooks, recording};
    HookedRun run;
    run.exitStatus = program.run(platform, systemFileSystem());
    run.calls = recording.calls();
    run.lastFill = hooks.last;
    run.highestFillBeforeLast = hooks.highestBeforeLast;
    return run;
}

void cutTo(const std::string& path, std::size_t size) {
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(size)), 0);
}

class SourceChanges : public testing::TestWithParam<const Program*> {};

TEST_P(SourceChanges, RemovedBeforeItIsOpened) {
    const Program& program = *GetParam();
    fake::TempFolder folder;
    prepare(folder, program);
    const std::string source = folder.path(program.source);
    const HookedRun run = runHooked(
        folder, program, [&](Hooks& hooks) { hooks.afterChoosing = [&] { std::filesystem::remove(source); }; });
    EXPECT_EQ(run.exitStatus, kExitRuntimeFailure);
    EXPECT_TRUE(contains(run, runtimeBox(RunStep::OpenSource, ENOENT, source)));
    EXPECT_FALSE(offeredPlayback(run));
    EXPECT_EQ(folder.read(program.firstOutput), kEarlierFirst);
    EXPECT_EQ(folder.read(program.midi), kEarlierMidi);
    EXPECT_EQ(folder.names(), (std::set<std::string>{program.firstOutput, program.midi}));
}

// An open file stays readable after its name is gone.
TEST_P(SourceChanges, RemovedOnceOpenIsStillConvertedWhole) {
    const Program& program = *GetParam();
    fake::TempFolder clean("clean");
    prepare(clean, program);
    ASSERT_EQ(runProgram(clean, program, systemFileSystem()).exitStatus, kExitNormal);

    fake::TempFolder folder;
    prepare(folder, program);
    const std::string source = folder.path(program.source);
    const HookedRun run =
        runHooked(folder, program, [&](Hooks& hooks) { hooks.atFrame = [&] { std::filesystem::remove(source); }; });
    EXPECT_EQ(run.exitStatus, kExitNormal);
    EXPECT_EQ(folder.read(program.firstOutput), clean.read(program.firstOutput));
    EXPECT_EQ(folder.read(program.midi), clean.read(program.midi));
    EXPECT_EQ(folder.names(), (std::set<std::string>{program.firstOutput, program.midi}));
}

// The size was taken for the progress bar; what is read is what is left,
// and the outputs are those of a source that was that short from the start.
TEST_P(SourceChanges, CutShortAfterItsSizeWasTaken) {
    const Program& program = *GetParam();
    // Half of each tune: "T120 O2 C4" and stream 0 cut before its end mark.
    const std::size_t left = &program == &kTonewright ? 10 : 12;
    const Bytes shortened(program.sourceBytes->begin(), program.sourceBytes->begin() + left);

    fake::TempFolder clean("clean");
    prepare(clean, program);
    clean.write(program.source, shortened);
    const RunResult expected = runProgram(clean, program, systemFileSystem());

    fake::TempFolder folder;
    prepare(folder, program);
    const std::string source = folder.path(program.source);
    const HookedRun run =
        runHooked(folder, program, [&](Hooks& hooks) { hooks.atFrame = [&] { cutTo(source, left); }; });
    EXPECT_EQ(run.exitStatus, expected.exitStatus);
    EXPECT_EQ(folder.read(program.firstOutput), clean.read(program.firstOutput));
    EXPECT_EQ(folder.read(program.midi), clean.read(program.midi));
    EXPECT_EQ(folder.names(), clean.names());
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, SourceChanges, testing::Values(&kTonewright, &kToneback),
                         [](const testing::TestParamInfo<const Program*>& info) {
                             return std::string(info.param->name);
                         });

// tonewright reads its source in pieces while it scans: a source of 4 MB cut
// to a quarter after the first piece is converted as far as it could be
// read, and the bar, set up for the whole size, never claims more than that.
TEST(SourceChangesWhileRead, TonewrightConvertsWhatItCouldRead) {
    fake::TempFolder folder;
    Bytes lines;
    for (int i = 0; i < 64000; ++i) {
        lines.insert(lines.end(), 60, ' ');
        lines.insert(lines.end(), {'\r', '\n'});
    }
    lines.insert(lines.end(), {'C', '4', '\r', '\n'});  // in the part that is cut away
    prepare(folder, kTonewright);
    folder.write(kTonewright.source, lines);
    const std::string source = folder.path(kTonewright.source);
    const HookedRun run = runHooked(
        folder, kTonewright, [&](Hooks& hooks) { hooks.atFirstFill = [&] { cutTo(source, lines.size() / 4); }; });
    EXPECT_EQ(run.exitStatus, kExitNormal);
    // No note was read: both streams hold their end marks alone.
    EXPECT_EQ(folder.read(kTonewright.firstOutput), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x1A}));
    EXPECT_EQ(run.lastFill, 300.0f);
    EXPECT_LT(run.highestFillBeforeLast, 20.0f + 300.0f / 4 + 1);
    EXPECT_EQ(folder.names(), (std::set<std::string>{kTonewright.source, kTonewright.firstOutput, kTonewright.midi}));
}

}  // namespace
}  // namespace tone::test

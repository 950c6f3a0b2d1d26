// Sources far beyond what a tune needs: a gigabyte of comment lines, a
// gigabyte in one line without a line end, an SND file with 100 MB of
// padding after its end marks. The files are made in a scratch folder when
// the test runs and removed afterwards. Memory stays what a small tune
// needs, the progress fill stays on the bar, and the outputs are those of
// the tune alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "peak_memory.h"
#include "program_run.h"

namespace tone::test {
namespace {

constexpr std::size_t kGigabyte = std::size_t{1} << 30;
constexpr std::size_t kMegabyte = std::size_t{1} << 20;
// What a conversion may add to the memory of the process, whatever the size
// of its source: its fixed arrays and buffers are well under a megabyte.
constexpr double kMemoryAllowanceMegabytes = 16;

// Where a source of `bytes` has room: memory's own file system where there is
// one with room to spare (it keeps a gigabyte off the disk, which every other
// test shares and which other work on the machine may have filled), else the
// temporary folder if it has room; nowhere when neither has.
std::optional<std::filesystem::path> roomFor(std::uintmax_t bytes) {
    const std::uintmax_t needed = bytes + bytes / 2;  // beside the outputs and other tests' files
    for (const std::filesystem::path& root :
         {std::filesystem::path("/dev/shm"), std::filesystem::path(testing::TempDir())}) {
        std::error_code error;
        const std::filesystem::space_info space = std::filesystem::space(root, error);
        if (!error && std::filesystem::is_directory(root, error) && space.available >= needed) return root;
    }
    return std::nullopt;
}

// Writes `start`, then `total` bytes of `pattern` repeated, then `ending`.
void writeRepeated(const std::string& path, const Bytes& start, const Bytes& pattern, std::size_t total,
                   const Bytes& ending) {
    Bytes block;
    while (block.size() + pattern.size() <= kMegabyte) block.insert(block.end(), pattern.begin(), pattern.end());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(start.data()), static_cast<std::streamsize>(start.size()));
    std::size_t written = 0;
    while (written < total) {
        const std::size_t count = std::min(block.size(), total - written);
        out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(count));
        written += count;
    }
    out.write(reinterpret_cast<const char*>(ending.data()), static_cast<std::streamsize>(ending.size()));
    out.flush();
    ASSERT_TRUE(out.good()) << "could not write " << path;
}

// Keeps the extremes of the fill; the last one is the full bar.
class FillRange final : public ProgressBar {
public:
    void drawFrame() override {}
    void fillTo(float x) override {
        ++drawings;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
    }
    long long drawings = 0;
    float lowest = std::numeric_limits<float>::infinity();
    float highest = 0;
};

struct LargeRun {
    RunResult run;
    FillRange fill;
    double megabytesAdded = 0;
    double seconds = 0;
};

LargeRun runOnLargeSource(const fake::TempFolder& folder, const Program& program) {
    LargeRun large;
    fake::RecordingPlatform recording(fake::Script{folder.path(program.source), {Answer::No}, {}});
    Platform platform{recording, large.fill, recording, recording};
    const double before = peakResidentMegabytes();
    const auto start = std::chrono::steady_clock::now();
    large.run.exitStatus = program.run(platform, systemFileSystem());
    large.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    large.megabytesAdded = peakResidentMegabytes() - before;
    large.run.calls = recording.calls();
    std::printf("peak resident memory %.1f MB (%.1f MB more than before the run), %.1f s, %lld fills from %g to %g\n",
                peakResidentMegabytes(), large.megabytesAdded, large.seconds, large.fill.drawings,
                static_cast<double>(large.fill.lowest), static_cast<double>(large.fill.highest));
    testing::Test::RecordProperty("peakResidentMegabytes", std::to_string(peakResidentMegabytes()));
    return large;
}

const Bytes kEmptyTuneSnd = {0xFF, 0xFF, 0xFF, 0xFF, 0x1A};

// The fill is 20 + 300 x (bytes scanned + 2) / size: it starts two steps in
// and counts every byte of a command line but its line end. A source that is
// all one line therefore ends 20 pixels past the full bar; single-precision
// sums may add a little.
constexpr float kHighestFill = 320.0f + 1.0f;

// A gigabyte of MML text in three shapes, each case in a process of its own
// so that its memory is measured alone. Lines of any length are read whole,
// a piece at a time: a gigabyte of spaces and then a C is a quarter note C
// in octave 1.
struct LargeMml {
    const char* name;
    Bytes repeated;
    Bytes ending;
    Bytes snd;
    float highestFill;
};

void PrintTo(const LargeMml& c, std::ostream* out) { *out << c.name; }

// 128-byte comment lines: ";", 125 bytes of comment, CR LF.
Bytes commentLine() {
    Bytes line(128, 'c');
    line[0] = ';';
    line[126] = '\r';
    line[127] = '\n';
    return line;
}

class LargeMmlSource : public testing::TestWithParam<LargeMml> {};

TEST_P(LargeMmlSource, GigabyteOfText) {
    const LargeMml& c = GetParam();
    const std::optional<std::filesystem::path> root = roomFor(kGigabyte);
    if (!root) GTEST_SKIP() << "no room for a gigabyte source here or in memory";
    fake::TempFolder folder("run", *root);
    prepare(folder, kTonewright);
    ASSERT_NO_FATAL_FAILURE(writeRepeated(folder.path(kTonewright.source), {}, c.repeated, kGigabyte, c.ending));

    const LargeRun large = runOnLargeSource(folder, kTonewright);
    ASSERT_EQ(large.run.exitStatus, kExitNormal);
    EXPECT_EQ(folder.read(kTonewright.firstOutput), c.snd);
    EXPECT_LT(large.megabytesAdded, kMemoryAllowanceMegabytes);
    EXPECT_GE(large.fill.lowest, 20.0f);
    EXPECT_LE(large.fill.highest, c.highestFill);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargeMmlSource,
                         testing::Values(LargeMml{"CommentLinesThenTheTune", commentLine(), kTuneMml, kTuneSnd, 300.0f},
                                         LargeMml{"OneCommentWithoutLineEnd", {';'}, {}, kEmptyTuneSnd, 300.0f},
                                         LargeMml{"OneLineOfSpacesThenC",
                                                  {' '},
                                                  {'C'},
                                                  {0x1A, 0x38, 0xFF, 0xFF, 0x1A, 0x0A, 0xFF, 0xFF, 0x1A},
                                                  kHighestFill}),
                         [](const testing::TestParamInfo<LargeMml>& info) { return std::string(info.param.name); });

TEST(LargeSource, SndWithHundredMegabytesOfPadding) {
    fake::TempFolder clean("clean");
    prepare(clean, kToneback);
    ASSERT_EQ(runProgram(clean, kToneback, systemFileSystem()).exitStatus, kExitNormal);

    fake::TempFolder folder;
    prepare(folder, kToneback);
    // The tune without its closing byte, then padding of zeros with a pair of
    // 0xFF now and then, and the closing byte.
    Bytes padding(4096, 0x00);
    padding[100] = padding[101] = 0xFF;
    ASSERT_NO_FATAL_FAILURE(writeRepeated(folder.path(kToneback.source), Bytes(kTuneSnd.begin(), kTuneSnd.end() - 1),
                                          padding, 100 * kMegabyte, {0x1A}));

    const LargeRun large = runOnLargeSource(folder, kToneback);
    ASSERT_EQ(large.run.exitStatus, kExitNormal);
    EXPECT_EQ(folder.read(kToneback.firstOutput), kTuneBackMml);
    EXPECT_EQ(folder.read(kToneback.midi), clean.read(kToneback.midi));
    EXPECT_LT(large.megabytesAdded, kMemoryAllowanceMegabytes);
}

}  // namespace
}  // namespace tone::test

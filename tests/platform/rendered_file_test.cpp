// The WAV file of file rendering is an output like the programs' own: it
// never replaces the MIDI file being played, it replaces an earlier file only
// when it is complete, and a full disk is told as such and leaves no cut
// file. A hostile MIDI file that would play for years is refused at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "platform/fluidsynth/fluid_mci_channel.h"
#include "platform/fluidsynth/playback_error.h"
#include "midi_tune_folder.h"

namespace tone {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::TuneFolder;

Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

unsigned openAndPlay(const PlaybackOptions& options, const std::string& tune) {
    FluidMciChannel channel({}, options);
    channel.send("open " + tune + " wait");
    if (channel.lastError() != 0) return channel.lastError();
    channel.send("play " + tune + " wait");
    return channel.lastError();
}

TEST(RenderedFile, NeverReplacesTheMidiFileBeingPlayed) {
    TuneFolder folder;
    const std::string tune = folder.writeTune("song.mid", 120, {{60, 0.25f}});
    const Bytes before = readFile(tune);
    std::filesystem::create_hard_link(tune, folder.path("other name.mid"));
    for (const std::string& wav : {tune, folder.path("other name.mid"), folder.path("./song.mid")}) {
        SCOPED_TRACE(wav);
        EXPECT_EQ(openAndPlay({"file", wav, ""}, tune), code(PlaybackError::WavIsMidiFile));
        EXPECT_EQ(readFile(tune), before);
    }
    EXPECT_EQ(namesIn(folder.path("")), (std::set<std::string>{"other name.mid", "song.mid"}));
}

TEST(RenderedFile, ReplacesAnEarlierFileOnlyWhenComplete) {
    TuneFolder folder;
    const std::string tune = folder.writeTune("song.mid", 120, {{60, 0.25f}});
    const std::string wav = folder.path("out.wav");
    std::ofstream(wav) << "earlier";
    FluidMciChannel channel({}, {"file", wav, ""});
    channel.send("open " + tune + " wait");
    ASSERT_EQ(channel.lastError(), 0u);
    // Open: the WAV file is made, without a name, and the earlier file stays.
    EXPECT_EQ(readFile(wav), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
    EXPECT_EQ(namesIn(folder.path("")), (std::set<std::string>{"out.wav", "song.mid"}));
    channel.send("play " + tune + " wait");
    ASSERT_EQ(channel.lastError(), 0u);
    const Bytes rendered = readFile(wav);
    ASSERT_GT(rendered.size(), 44u);
    EXPECT_EQ(std::string(rendered.begin(), rendered.begin() + 4), "RIFF");
    // The header tells the file's own sizes.
    const auto le32 = [&](std::size_t at) {
        return std::uint32_t{rendered[at]} | std::uint32_t{rendered[at + 1]} << 8 |
               std::uint32_t{rendered[at + 2]} << 16 | std::uint32_t{rendered[at + 3]} << 24;
    };
    EXPECT_EQ(le32(4), rendered.size() - 8);
    EXPECT_EQ(le32(40), rendered.size() - 44);
    EXPECT_EQ(namesIn(folder.path("")), (std::set<std::string>{"out.wav", "song.mid"}));
}

// 44 bytes: one tick per quarter, the slowest tempo a MIDI file can give
// (16.8 s per quarter) and a note held for 0x0FFFFFFF ticks: 143 years.
const Bytes kCenturyLongTune = {
    'M',  'T',  'h',  'd',  0,    0,    0,    6,  0, 0, 0, 1, 0, 1,  // format 0, one track, 1 tick per quarter
    'M',  'T',  'r',  'k',  0,    0,    0,    22,                    //
    0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF,                        // tempo 0xFFFFFF
    0x00, 0x90, 0x3C, 0x40,                                          // note on
    0xFF, 0xFF, 0xFF, 0x7F, 0x80, 0x3C, 0x40,                        // note off after 0x0FFFFFFF ticks
    0x00, 0xFF, 0x2F, 0x00,                                          // end of track
};

TEST(RenderedFile, RefusesAMidiFileLongerThanAnyTuneAtOnce) {
    ASSERT_EQ(kCenturyLongTune.size(), 44u);
    TuneFolder folder;
    const std::string tune = folder.writeBytes("century.mid", kCenturyLongTune);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(openAndPlay({"file", folder.path("out.wav"), ""}, tune), code(PlaybackError::TooLong));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    EXPECT_EQ(namesIn(folder.path("")), (std::set<std::string>{"century.mid"}));
    // The longest tune the programs can make still plays: 48 hours is the limit.
    EXPECT_GT(kLongestTuneSeconds, 1023 * 7 * 15.0);
}

// A format-1 file of `tracks` tracks whose last track alone holds a note of
// 10 s (120 per minute, 480 ticks per quarter: 9600 ticks).
Bytes fileOfTracks(int tracks) {
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, std::uint8_t(tracks >> 8), std::uint8_t(tracks), 0x01, 0xE0};
    const Bytes empty = {'M', 'T', 'r', 'k', 0, 0, 0, 4, 0x00, 0xFF, 0x2F, 0x00};
    for (int track = 1; track < tracks; ++track) file.insert(file.end(), empty.begin(), empty.end());
    const Bytes last = {'M',  'T',  'r',  'k',  0,    0,    0,   13, 0x00, 0x90, 0x3C, 0x40,  // note on
                        0xCB, 0x00,                                                           // 9600 ticks
                        0x80, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00};                            // note off, end
    file.insert(file.end(), last.begin(), last.end());
    return file;
}

// Every track of a file is played, or the file is refused: the synthesizer
// loads 128 tracks and would drop the others without a word.
TEST(RenderedFile, EveryTrackIsPlayedOrTheFileRefused) {
    TuneFolder folder;
    const std::string wav = folder.path("out.wav");
    const std::string most = folder.writeBytes("most.mid", fileOfTracks(128));
    EXPECT_EQ(openAndPlay({"file", wav, ""}, most), 0u);
    const Bytes rendered = readFile(wav);
    EXPECT_GE(rendered.size(), 44 + 10 * 44100 * 4u);  // the note of the last track, 10 s
    std::filesystem::remove(wav);
    const std::string more = folder.writeBytes("more.mid", fileOfTracks(129));
    EXPECT_EQ(openAndPlay({"file", wav, ""}, more), code(PlaybackError::TooManyTracks));
    EXPECT_FALSE(std::filesystem::exists(wav));
}

// A folder on a small file system of its own, in a child with a mount
// namespace of its own; the child's exit status is the playback's result.
// The disk fills while the tune is rendered, or is full before it starts.
TEST(RenderedFile, AFullDiskIsToldAndLeavesNoCutFile) {
    TuneFolder folder;
    // A minute of sound is ten megabytes of WAV file; the disk holds 256 KB.
    const std::string tune = folder.writeTune("minute.mid", 60, {{60, 15.0f}});
    const std::string disk = folder.path("disk");
    std::filesystem::create_directory(disk);
    for (const bool fullBefore : {false, true}) {
        SCOPED_TRACE(fullBefore ? "full before the start" : "fills while rendering");
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
                ::_exit(100);
            std::ofstream(disk + "/out.wav") << "earlier";
            if (fullBefore) {
                std::ofstream filler(disk + "/filler", std::ios::binary);
                const std::string block(4096, 'x');
                while (filler.write(block.data(), block.size())) {
                }
            }
            const unsigned result = openAndPlay({"file", disk + "/out.wav", ""}, tune);
            const bool kept = readFile(disk + "/out.wav") == Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'};
            std::filesystem::remove(disk + "/filler");
            const bool alone = namesIn(disk) == std::set<std::string>{"out.wav"};
            ::_exit(kept && alone ? static_cast<int>(result) : 101);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 100) GTEST_SKIP() << "this machine does not allow a file system of the test's own";
        EXPECT_NE(WEXITSTATUS(status), 101) << "the earlier WAV file changed or a temporary file stayed";
        EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(code(PlaybackError::DiskFull)));
    }
}

}  // namespace
}  // namespace tone

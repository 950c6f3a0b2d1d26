// tonekit watch: each save, in place or by renaming a new file over the old
// one, converts the file again; --play plays each new tune.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "shell/exit_status.h"
#include "tests/support/wav_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

// The watch is started with this environment, so a variable set with setenv before a WatchRun is
// built reaches it. POSIX leaves this declaration to the program.
extern char** environ;

namespace tone {
namespace {

using namespace fake;
using Outcome = TonekitRun;
using namespace std::chrono_literals;

// tonekit watch running in the background until stop().
class WatchRun {
public:
    // `standardOutput`: a file to write standard output to instead (such as
    // /dev/full).
    WatchRun(const TempFolder& folder, std::vector<std::string> arguments, const char* standardOutput = nullptr)
        : folder_(folder) {
        out_ = standardOutput ? standardOutput : folder.path(".watch.out");
        err_ = folder.path(".watch.err");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.root().c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out_.c_str(),
                                         standardOutput ? O_WRONLY : O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        arguments.insert(arguments.begin(), {TONEKIT_PATH, "watch"});
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, TONEKIT_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~WatchRun() { stop(); }

    // Waits (up to ten seconds) until standard output has `count` lines.
    bool waitForLines(std::size_t count) const {
        for (auto waited = 0ms; waited < 10s; waited += 5ms) {
            if (lines().size() >= count) return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    std::vector<std::string> lines() const {
        const Bytes out = readBytes(out_);
        std::vector<std::string> found;
        std::string line;
        for (const std::uint8_t byte : out) {
            if (byte == '\n') {
                found.push_back(line.substr(9));  // past the time of day, "HH:MM:SS "
                line.clear();
            } else {
                line += static_cast<char>(byte);
            }
        }
        return found;
    }
    std::string err() const {
        const Bytes err = readBytes(err_);
        return std::string(err.begin(), err.end());
    }
    // Ends the watch with an interrupt; returns the signal it died of.
    int stop() {
        if (pid_ == 0) return status_;
        ::kill(pid_, SIGINT);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
        status_ = WIFSIGNALED(status) ? WTERMSIG(status) : -1;
        removeFiles();
        return status_;
    }
    // The exit status of a watch that ends by itself within five seconds
    // (its standard error is kept for err()), or none.
    std::optional<int> waitForExit() {
        for (auto waited = 0ms; waited < 5s; waited += 5ms) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            std::this_thread::sleep_for(5ms);
        }
        return std::nullopt;
    }

private:
    void removeFiles() {
        if (out_.starts_with(folder_.root().string())) std::remove(out_.c_str());
        std::remove(err_.c_str());
    }

    const TempFolder& folder_;
    std::string out_, err_;
    pid_t pid_ = 0;
    int status_ = -1;
};

// The start of the line for a good conversion; the size of stream 0 follows it.
const std::string kConverted = "song.mml -> song.snd, song.mid; stream 0: ";

class TonekitWatch : public ::testing::Test {
protected:
    TempFolder folder_{"tonekit_watch"};
};

TEST_F(TonekitWatch, EachSaveConvertsAgain) {
    folder_.write("song.mml", "T120 C D\r\n");
    folder_.write("other.mml", "C\r\n");
    WatchRun watch(folder_, {"song.mml"});
    ASSERT_TRUE(watch.waitForLines(1));
    const Bytes first = readBytes(folder_.path("song.snd"));

    folder_.write("song.mml", "T120 C\nD\r\n");  // saved in place, with an LF
    ASSERT_TRUE(watch.waitForLines(2));
    folder_.write("other.mml", "D\r\n");  // another file of the folder
    folder_.write("song.tmp", "T120 C D E\r\n");
    std::filesystem::rename(folder_.path("song.tmp"), folder_.path("song.mml"));  // saved by renaming
    ASSERT_TRUE(watch.waitForLines(3));
    const std::vector<std::string> lines = watch.lines();
    const std::string err = watch.err();
    EXPECT_EQ(watch.stop(), SIGINT);

    EXPECT_TRUE(lines[0].starts_with(kConverted + "10 of 2049 bytes")) << lines[0];
    EXPECT_EQ(lines[1], "song.mml: not converted");
    EXPECT_TRUE(lines[2].starts_with(kConverted + "12 of 2049 bytes")) << lines[2];
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_TRUE(err.starts_with("song.mml:1:7: error: ")) << err;
    EXPECT_NE(err.find("song.mml:1:7: note: the file's lines end in LF alone"), std::string::npos) << err;
    EXPECT_NE(readBytes(folder_.path("song.snd")), first);
}

// A burst of saves in place, each emptying the file and writing it again,
// is read once it is over: never mid-save, when the file is empty or cut.
TEST_F(TonekitWatch, ABurstOfSavesIsReadWhenItIsOver) {
    folder_.write("song.mml", "T120 C D\r\n");
    WatchRun watch(folder_, {"song.mml"});
    ASSERT_TRUE(watch.waitForLines(1));
    for (int save = 0; save < 1000; ++save) folder_.write("song.mml", save % 2 ? "T120 C D\r\n" : "T120 C D E\r\n");
    folder_.write("song.mml", "T120 C D E F\r\n");
    ASSERT_TRUE(watch.waitForLines(2));
    std::this_thread::sleep_for(200ms);
    const std::vector<std::string> lines = watch.lines();
    const std::string err = watch.err();
    EXPECT_EQ(watch.stop(), SIGINT);
    EXPECT_EQ(err, "");
    for (const std::string& line : lines) EXPECT_TRUE(line.starts_with(kConverted)) << line;
    EXPECT_TRUE(lines.back().starts_with(kConverted + "14 of 2049 bytes")) << lines.back();
}

// The watch ends, with one message and status 2, when its standard output
// cannot be written, and when its folder is removed or moved away (the
// file's name then leads to another folder, or to none).
TEST_F(TonekitWatch, EndsWhenItsOutputOrItsFolderGoes) {
    struct Case {
        const char* name;
        const char* standardOutput;
        std::function<void(const TempFolder&)> after;
        std::string err;
    };
    const Case cases[] = {
        {"standard output full", "/dev/full", [](const TempFolder&) {},
         "tonekit: cannot write standard output: No space left on device\n"},
        {"folder removed", nullptr, [](const TempFolder& folder) { std::filesystem::remove_all(folder.path("tunes")); },
         "tunes: error: the folder was removed or moved: the watch ends\n"},
        {"folder moved", nullptr,
         [](const TempFolder& folder) { std::filesystem::rename(folder.path("tunes"), folder.path("moved")); },
         "tunes: error: the folder was removed or moved: the watch ends\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("tonekit_watch_ends");
        std::filesystem::create_directory(folder.path("tunes"));
        folder.write("tunes/song.mml", "T120 C D\r\n");
        WatchRun watch(folder, {"tunes/song.mml"}, c.standardOutput);
        if (!c.standardOutput) {
            ASSERT_TRUE(watch.waitForLines(1));
        } else {
            // Each save is converted and its line fails to be written.
            std::this_thread::sleep_for(100ms);
            folder.write("tunes/song.mml", "T120 C D E\r\n");
        }
        c.after(folder);
        EXPECT_EQ(watch.waitForExit(), kExitRuntimeFailure);
        EXPECT_EQ(watch.err(), c.err);
        watch.stop();
    }
}

TEST_F(TonekitWatch, PlaysEachNewTune) {
#if !TONE_PLAYBACK_BUILT
    GTEST_SKIP() << "built without playback";
#endif
    const std::string wav = folder_.path("played.wav");
    ::setenv("TONE_AUDIO_DRIVER", "file", 1);
    ::setenv("TONE_AUDIO_FILE", wav.c_str(), 1);
    folder_.write("song.mml", "T120 C4\r\n");
    WatchRun watch(folder_, {"--play", "song.mml"});
    ASSERT_TRUE(watch.waitForLines(1));
    // The play follows the line; a second tune, a second longer.
    folder_.write("song.mml", "T120 C4C4C4\r\n");
    ASSERT_TRUE(watch.waitForLines(2));
    std::optional<test::WavFile> sound;
    // At T120 a quarter note lasts 0.5 s. The notes of the first tune end at 0.5 s and those of
    // the second at 1.5 s, so a length above 1.2 s means waiting for the second tune, far enough
    // into its third note, which starts at 1.0 s. The file is read again each round because the
    // watch is still writing it.
    for (auto waited = 0ms; waited < 10s && !(sound && sound->seconds() > 1.2); waited += 10ms) {
        std::this_thread::sleep_for(10ms);
        sound = test::readWavFile(wav);
    }
    EXPECT_EQ(watch.stop(), SIGINT);
    ::unsetenv("TONE_AUDIO_DRIVER");
    ::unsetenv("TONE_AUDIO_FILE");
    // The checks below dereference sound, which stays empty if no round could read the file.
    ASSERT_TRUE(sound);
    EXPECT_GT(sound->rms(1.02, 1.3), 1e-3);  // the third note
}

}  // namespace
}  // namespace tone

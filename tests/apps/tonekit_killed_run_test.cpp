// A render or a file-driver play that is killed part way leaves nothing: no
// cut WAV file beside its target, no MIDI file in the temporary folder, and
// the earlier WAV file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_folder.h"

extern char** environ;

namespace tone {
namespace {

using namespace fake;

// Thirty whole notes at the slowest tempo: half an hour of sound, which
// takes far longer to render than the test waits.
std::string halfHourTune() {
    std::string tune = "T4 O4 ";
    for (int i = 0; i < 30; ++i) tune += "C1";
    return tune + "\r\n";
}

// Whether the process has a file of `folder` open (one without a name too).
bool writesInto(pid_t pid, const std::string& folder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(folder + "/") && !target.ends_with(".mml")) return true;
    }
    return false;
}

TEST(KilledRun, LeavesNothingBehind) {
#if !TONE_PLAYBACK_BUILT
    GTEST_SKIP() << "built without playback";
#endif
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int signal;
    };
    const Case cases[] = {
        {"render, SIGKILL", {"render", "-o", "out.wav", "song.mml"}, SIGKILL},
        {"render, SIGTERM", {"render", "-o", "out.wav", "song.mml"}, SIGTERM},
        {"play into a WAV file, SIGKILL", {"play", "song.mml"}, SIGKILL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder("killed_run"), temporaries("killed_run_tmp");
        folder.write("song.mml", halfHourTune());
        folder.write("out.wav", "earlier");
        const std::string root = folder.root().string();
        const std::vector<std::string> environment = {"TMPDIR=" + temporaries.root().string(), "TONE_AUDIO_DRIVER=file",
                                                      "TONE_AUDIO_FILE=" + root + "/out.wav"};
        std::vector<std::string> variables(environment);
        for (char** variable = environ; *variable; ++variable) {
            const std::string_view text(*variable);
            if (!text.starts_with("TMPDIR=") && !text.starts_with("TONE_AUDIO_")) variables.emplace_back(text);
        }
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.begin(), TONEKIT_PATH);
        std::vector<char*> argv, envp;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        for (std::string& variable : variables) envp.push_back(variable.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, root.c_str());
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, TONEKIT_PATH, &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        // Killed once it is writing the WAV file.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!writesInto(pid, root) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_TRUE(writesInto(pid, root)) << "the WAV file was never written";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::kill(pid, c.signal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal);
        EXPECT_EQ(folder.names(), (std::set<std::string>{"out.wav", "song.mml"}));
        EXPECT_EQ(folder.read("out.wav"), bytesOf("earlier"));
        EXPECT_EQ(temporaries.names(), std::set<std::string>{});
    }
}

}  // namespace
}  // namespace tone

// Save to first sound in tonekit watch --play: the time from the moment a
// save of the watched file is complete until the synthesizer has rendered
// the first block of the new tune (which starts with a note). Playback goes
// to a WAV file, so the figure is tonekit's own part: the wake-up and the
// wait for the file to be left alone, the conversion, writing both outputs, the MIDI file handed to the
// synthesizer that stays loaded; a sound card adds its own buffer on top.
//
// Run: build/bench/watch_bench [SAVES]

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A WAV header and the first block of 64 stereo 16-bit frames.
constexpr off_t kFirstBlock = 44 + 64 * 4;

off_t sizeOf(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_size : -1;
}

// The WAV file has no name until it is complete: the first block is in a
// file of the folder that the watch has open, or in the WAV file itself once
// the tune is rendered.
bool firstBlockWritten(pid_t watch, const std::filesystem::path& folder, const std::string& wav) {
    if (sizeOf(wav) >= kFirstBlock) return true;
    std::error_code error;
    const std::string prefix = folder.string() + "/";
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(watch) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(prefix) && !target.ends_with(".mml") && !target.ends_with("watch.out") &&
            sizeOf(entry.path().string()) >= kFirstBlock)
            return true;
    }
    return false;
}

void save(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace

int main(int argc, char** argv) {
    const int saves = argc > 1 ? std::atoi(argv[1]) : 30;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("watch_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string source = (folder / "song.mml").string();
    const std::string wav = (folder / "played.wav").string();
    const std::string out = (folder / "watch.out").string();
    save(source, "T120 O4 C8D8E8\r\n");
    ::setenv("TONE_AUDIO_DRIVER", "file", 1);
    ::setenv("TONE_AUDIO_FILE", wav.c_str(), 1);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string program = TONEKIT_PATH, command = "watch", play = "--play";
    std::string sourceArgument = source;
    char* arguments[] = {program.data(), command.data(), play.data(), sourceArgument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, arguments, environ) != 0) {
        std::perror("tonekit");
        return 1;
    }
    // The first conversion loads the SoundFont; its play is not measured.
    for (auto waited = 0ms; sizeOf(wav) < kFirstBlock && waited < 20s; waited += 1ms) std::this_thread::sleep_for(1ms);
    std::this_thread::sleep_for(300ms);
    std::vector<double> milliseconds;
    for (int i = 0; i < saves; ++i) {
        std::this_thread::sleep_for(300ms);  // the previous tune rendered and the renderer closed
        std::filesystem::remove(wav);
        const std::string tune = i % 2 ? "T120 O4 C8D8E8\r\n" : "T120 O4 E8D8C8\r\n";
        save(source, tune);
        const Clock::time_point saved = Clock::now();
        while (!firstBlockWritten(pid, folder, wav) && Clock::now() - saved < 5s) std::this_thread::yield();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - saved).count());
    }
    ::kill(pid, SIGINT);
    ::waitpid(pid, nullptr, 0);
    std::filesystem::remove_all(folder);

    std::sort(milliseconds.begin(), milliseconds.end());
    std::printf("save to first sound over %d saves: min %.2f ms, median %.2f ms, max %.2f ms\n", saves,
                milliseconds.front(), milliseconds[milliseconds.size() / 2], milliseconds.back());
    return 0;
}

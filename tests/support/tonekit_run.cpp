/*
 * Runs tonekit as a child process inside a test's folder and brings back its exit status, output
 * and peak memory. Both entry points only choose the standard input and then share one routine,
 * which redirects the child's streams to hidden files in the folder, polls until the child ends,
 * reads those files and deletes them. Because the files have fixed names, runs in the same folder
 * must follow one another.
 */
#include "tests/support/tonekit_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

extern char** environ;

namespace tone::fake {

namespace {

// Queues the child's redirections, builds its argument list, starts it and waits for it, then
// collects the results. It returns only once a started child has ended, so callers may delete the
// input file straight afterwards.
TonekitRun spawnTonekit(const TempFolder& folder, std::vector<std::string> arguments, StandardOutput out,
                        const std::string& inputPath, std::size_t addressSpaceMegabytes) {
    const std::string outPath = folder.path(".stdout"), errPath = folder.path(".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child performs these actions in the order they are added. Changing folder makes relative
    // file names among the arguments refer to the test's folder.
    posix_spawn_file_actions_addchdir_np(&actions, folder.root().c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inputPath.c_str(), O_RDONLY, 0);
    int pipeEnds[2] = {-1, -1};
    switch (out) {
        case StandardOutput::File:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            break;
        case StandardOutput::FullDisk:
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
            break;
        case StandardOutput::GoneReader:
            // Close-on-exec keeps the original pipe ends out of the child, while the copy made by
            // dup2 stays open as its standard output. With the read end closed before the start,
            // even the first write finds no reader.
            if (::pipe2(pipeEnds, O_CLOEXEC) == 0) {
                ::close(pipeEnds[0]);
                posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
            }
            break;
        case StandardOutput::WithErrors: break;  // below, with standard error
    }
    if (out == StandardOutput::WithErrors) {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Duplicating the descriptor shares one file position, so the two streams follow each
        // other; opening the file twice would let them overwrite one another.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    arguments.insert(arguments.begin(), TONEKIT_PATH);
    std::string program = TONEKIT_PATH;
    if (addressSpaceMegabytes > 0) {
        // prlimit sets the limit and runs tonekit in its own process.
        program = "/usr/bin/prlimit";
        // Goes in front of tonekit's own path, giving prlimit, --as=N, tonekit, arguments. The
        // shift turns megabytes into bytes: 256 becomes 268435456.
        arguments.insert(arguments.begin(), {program, "--as=" + std::to_string(addressSpaceMegabytes << 20)});
    }
    std::vector<char*> argv;
    // These pointers lead into the strings of `arguments`, so the list must be complete by now and
    // stay unchanged until the spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The test's own SIGPIPE disposition must not reach the child.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // Without this flag the set of signals above would have no effect.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    TonekitRun run;
    // If the spawn fails, the run keeps its defaults: status -1 and no peak memory.
    if (posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        // WNOHANG makes wait4 return 0 while the child still runs, which leaves room to check the
        // deadline between short sleeps.
        while (::wait4(pid, &status, WNOHANG, &usage) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::wait4(pid, &status, 0, &usage);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Death by a signal, such as SIGPIPE or the kill above, counts as -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // Linux reports this in kilobytes: 51200 gives 50.0.
        run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    }
    if (pipeEnds[1] >= 0) ::close(pipeEnds[1]);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // A stream that was not sent to its own file has none here and reads as empty, as `err` does
    // under WithErrors.
    const Bytes outBytes = readBytes(outPath), errBytes = readBytes(errPath);
    run.out.assign(outBytes.begin(), outBytes.end());
    run.err.assign(errBytes.begin(), errBytes.end());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

}  // namespace

TonekitRun runTonekit(const TempFolder& folder, std::vector<std::string> arguments, StandardOutput out,
                      std::size_t addressSpaceMegabytes) {
    return spawnTonekit(folder, std::move(arguments), out, "/dev/null", addressSpaceMegabytes);
}

// Passes the input through a file instead of a pipe, so nothing has to feed the child while it
// runs and input of any size cannot block.
TonekitRun runTonekitOn(const TempFolder& folder, const std::string& input, std::vector<std::string> arguments) {
    const std::string inputPath = folder.path(".stdin");
    if (FILE* file = std::fopen(inputPath.c_str(), "wb")) {
        std::fwrite(input.data(), 1, input.size(), file);
        std::fclose(file);
    }
    TonekitRun outcome = spawnTonekit(folder, std::move(arguments), StandardOutput::File, inputPath, 0);
    std::remove(inputPath.c_str());
    return outcome;
}

}  // namespace tone::fake

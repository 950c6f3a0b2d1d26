// tonekit lsp from its start to the answer of initialize, as an editor
// starts it: the process spawned with pipes on its standard input and
// output, the initialize request written at once, the time taken when the
// whole answer has been read. Beside it, the same for /bin/cat, which
// answers by echoing the request: the floor of spawning a process and a
// round trip through two pipes.
//
// Run: build/bench/lsp_start_bench [STARTS]

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

const std::string kInitialize = R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})";

// Milliseconds from the spawn to the first message read whole, or -1.
double startToAnswer(std::vector<std::string> command) {
    int toChild[2], fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return -1;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    ::posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    ::posix_spawn_file_actions_addclose(&actions, toChild[1]);
    ::posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    std::vector<char*> argv;
    for (std::string& each : command) argv.push_back(each.data());
    argv.push_back(nullptr);
    const std::string message = "Content-Length: " + std::to_string(kInitialize.size()) + "\r\n\r\n" + kInitialize;
    const auto start = Clock::now();
    pid_t child = 0;
    const int spawned = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    double took = -1;
    if (spawned == 0 && ::write(toChild[1], message.data(), message.size()) == static_cast<ssize_t>(message.size())) {
        // The header, then as many bytes as it names.
        std::string read;
        std::size_t want = std::string::npos;
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::read(fromChild[0], buffer, sizeof buffer);
            if (got <= 0) break;
            read.append(buffer, static_cast<std::size_t>(got));
            const std::size_t end = read.find("\r\n\r\n");
            if (want == std::string::npos && end != std::string::npos)
                want = end + 4 + std::stoul(read.substr(read.find(':') + 1));
            if (want != std::string::npos && read.size() >= want) {
                took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                break;
            }
        }
    }
    ::close(toChild[1]);
    ::close(fromChild[0]);
    if (spawned == 0) {
        ::kill(child, SIGTERM);
        int status = 0;
        ::waitpid(child, &status, 0);
    }
    return took;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    const int starts = argc > 1 ? std::atoi(argv[1]) : 100;
    std::vector<double> server, floor;
    for (int i = 0; i < starts; ++i) {
        server.push_back(startToAnswer({TONEKIT_PATH, "lsp"}));
        floor.push_back(startToAnswer({"/bin/cat"}));
    }
    if (std::find(server.begin(), server.end(), -1.0) != server.end()) {
        std::fprintf(stderr, "tonekit lsp did not answer initialize\n");
        return 1;
    }
    std::printf("tonekit lsp, start to initialize answered: median %.2f ms over %d starts\n", median(server), starts);
    std::printf("/bin/cat, start to the request echoed:     median %.2f ms\n", median(floor));
    return 0;
}

/*
 * Starts child processes with fork and exec and collects their exit statuses. Process and runTool
 * both start theirs through spawn, which throws when the exec fails. Process keeps the status once
 * it has been collected, so that later calls neither wait for nor signal a process id that is
 * already released.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace tone::gui {
namespace {

// The result points into `strings`, which must outlive it and stay unchanged. Exec finds the end
// of the list by the closing null.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (const std::string& s : strings) result.push_back(const_cast<char*>(s.c_str()));
    result.push_back(nullptr);
    return result;
}

// A death by signal is told apart as shells do it: SIGKILL (9) gives 137.
int exitStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
    return 128 + WTERMSIG(waitStatus);
}

// Started with fork and exec rather than posix_spawn, so that the child can
// ask to be killed when the test that started it dies: a test that crashes
// or is ended by ctest's timeout must not leave Xvfb or a program behind,
// holding ctest's output pipe open.
pid_t spawn(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& folder, int keepOpen, int outputPipe, Diagnostics diagnostics = Diagnostics::Shown) {
    (void)keepOpen;  // inherited as it is: it was made without close-on-exec
    // Both arrays are built before the fork, so that the child need not allocate memory between
    // fork and exec.
    std::vector<char*> argv = pointers(arguments);
    std::vector<char*> envp = pointers(environment);
    int report[2];  // carries errno from a failed exec
    // A successful exec closes the child's writing end, so the parent reads end of file; a failed
    // one leaves errno in the pipe instead.
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        ::close(report[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);  // the test died before prctl
        // Descriptors made by dup2 do not inherit close-on-exec, so the standard streams survive
        // the exec although `outputPipe` itself is closed by it.
        const int devNull = ::open("/dev/null", O_RDWR);
        ::dup2(devNull, STDIN_FILENO);
        ::dup2(outputPipe >= 0 ? outputPipe : devNull, STDOUT_FILENO);
        if (diagnostics == Diagnostics::Discarded) ::dup2(devNull, STDERR_FILENO);
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            const int error = errno;
            (void)!::write(report[1], &error, sizeof error);
            ::_exit(127);
        }
        ::execvpe(argv[0], argv.data(), envp.data());
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    int error = 0;
    const ssize_t got = ::read(report[0], &error, sizeof error);
    ::close(report[0]);
    // The caller gets no process id on this path, so the failed child is reaped here.
    if (got == static_cast<ssize_t>(sizeof error)) {
        ::waitpid(pid, nullptr, 0);
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(error));
    }
    return pid;
}

}  // namespace

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable(*entry);
        // Only the first '=' ends the name: "A=b=c" is the variable A. An inherited entry that
        // `changes` names is dropped, and its new value is appended below.
        const std::string name = variable.substr(0, variable.find('='));
        if (!changes.contains(name)) result.push_back(variable);
    }
    for (const auto& [name, value] : changes) result.push_back(name + "=" + value);
    return result;
}

Process::Process(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                 const std::string& folder, int keepOpen, Diagnostics diagnostics)
    : pid_(spawn(arguments, environment, folder, keepOpen, -1, diagnostics)) {}

Process::~Process() {
    if (!status_ && pid_ > 0) {
        ::kill(pid_, SIGKILL);
        // Waiting after the kill keeps the child from staying behind as a zombie.
        int waitStatus = 0;
        ::waitpid(pid_, &waitStatus, 0);
    }
}

std::optional<int> Process::poll() {
    if (status_) return status_;
    int waitStatus = 0;
    // WNOHANG makes waitpid return 0 while the child runs. The system hands out the status once,
    // hence the copy in status_.
    if (::waitpid(pid_, &waitStatus, WNOHANG) == pid_) status_ = exitStatus(waitStatus);
    return status_;
}

std::optional<int> Process::waitForExit(milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // Polling comes before the deadline check, so a process that has already ended is reported
    // even with a timeout of zero.
    while (!poll()) {
        if (Clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(milliseconds(5));
    }
    return status_;
}

void Process::stop() {
    if (poll()) return;
    ::kill(pid_, SIGTERM);
    if (!waitForExit(milliseconds(1000))) {
        ::kill(pid_, SIGKILL);
        waitForExit(milliseconds(5000));
    }
}

ToolResult runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   milliseconds timeout) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    ToolResult result;
    // The parent's copy of the writing end is closed right after this; while it stayed open, the
    // read below would not see end of file.
    const pid_t pid = spawn(arguments, environment, {}, -1, fds[1]);
    ::close(fds[1]);
    const auto deadline = Clock::now() + timeout;
    bool late = false;
    char buffer[65536];
    for (;;) {
        const auto left = std::chrono::duration_cast<milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd waiting{fds[0], POLLIN, 0};
        // A timeout or an interrupted poll goes round again, where the remaining time is worked
        // out afresh and ends the loop once less than a millisecond is left.
        if (::poll(&waiting, 1, static_cast<int>(left)) <= 0) continue;
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got > 0) {
            result.output.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fds[0]);
    if (late) ::kill(pid, SIGKILL);
    int waitStatus = 0;
    ::waitpid(pid, &waitStatus, 0);
    // A late tool reports -1 rather than the 137 of its SIGKILL; output read until then is kept.
    result.status = late ? -1 : exitStatus(waitStatus);
    return result;
}

}  // namespace tone::gui

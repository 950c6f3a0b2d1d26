#pragma once
// Starting the programs and the X tools of the GUI tests, and ending only
// the processes a test started, by their process id.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tone::gui {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The environment of this process with `changes` applied.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes);

enum class Diagnostics { Shown, Discarded };

// A child process; the destructor ends it (SIGKILL) if it still runs.
class Process {
public:
    // `keepOpen` is a descriptor the child inherits (for Xvfb's -displayfd).
    Process(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
            const std::string& folder = {}, int keepOpen = -1, Diagnostics diagnostics = Diagnostics::Shown);
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status once the process has ended; nothing while it runs.
    std::optional<int> poll();
    // Waits until the process ends or `timeout` passes.
    std::optional<int> waitForExit(milliseconds timeout);
    // SIGTERM, then SIGKILL if it has not ended within a second.
    void stop();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Runs a tool to its end and returns what it wrote on standard output. A
// tool still running after `timeout` is ended, with status -1.
struct ToolResult {
    int status = -1;
    std::string output;
};
ToolResult runTool(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   milliseconds timeout = milliseconds(10000));

}  // namespace tone::gui

#include "shell/standard_output.h"

#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "common/system_reason.h"
#include "shell/exit_status.h"
#include "system/interrupt_cleanup.h"

namespace tone {

namespace {

// The reason of the first failed write; stdio keeps only that one failed.
int firstWriteError = 0;

void noteFailure(int error) {
    if (firstWriteError == 0) firstWriteError = error == 0 ? EIO : error;
}

}  // namespace

void prepareCommandLineProcess() {
#ifdef SIGPIPE  // (Windows has no such signal: a failed write is only an error there)
    ::signal(SIGPIPE, SIG_IGN);
#endif
    removeTemporariesOnInterrupt();
}

void printOutputLine(std::string_view line) {
    errno = 0;
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    if (std::fflush(stdout) != 0) noteFailure(errno);
}

bool standardOutputFailed() { return firstWriteError != 0; }

int finishStandardOutput(std::string_view program, int status) {
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) noteFailure(errno);
    errno = 0;
    if (std::fclose(stdout) != 0) noteFailure(errno);
    if (firstWriteError == 0) return status;
    std::fprintf(stderr, "%.*s: cannot write standard output: %s\n", static_cast<int>(program.size()), program.data(),
                 systemReason(firstWriteError).c_str());
    return std::max(status, kExitRuntimeFailure);
}

}  // namespace tone

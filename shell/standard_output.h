#pragma once
// Standard output of the command-line tool. A reader that has gone (a pipe
// into `head`) or a full disk must neither end the process before the other
// files are converted nor pass unnoticed: SIGPIPE is ignored, the first
// failure to write is kept, and the end of the run reports it once on
// standard error and makes the exit status 2, as the GNU tools do when they
// close standard output.

#include <string_view>

namespace tone {

// At start-up: a write to a pipe without a reader fails instead of killing
// the process, and temporary outputs are removed on an interruption.
void prepareCommandLineProcess();

// Writes one line and its newline to standard output, at once.
void printOutputLine(std::string_view line);

// Whether a write to standard output has failed (a watch that runs until it
// is stopped ends then).
bool standardOutputFailed();
// Flushes and closes standard output; after a failure to write, prints
// "PROGRAM: cannot write standard output: REASON" on standard error and
// returns at least kExitRuntimeFailure, otherwise `status`.
int finishStandardOutput(std::string_view program, int status);

}  // namespace tone

// The commands that tonekit.exe does not have: render needs FluidSynth's file
// renderer, and watch the file events of Linux. Each says so and ends with
// the status of a usage error.
#include "shell/exit_status.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"

namespace tone::kit {

int runRender(const Invocation&) {
    printLine(stderr, "tonekit: render is not available on Windows");
    return kExitRuntimeFailure;
}

int runWatch(const Invocation&) {
    printLine(stderr, "tonekit: watch is not available on Windows");
    return kExitRuntimeFailure;
}

}  // namespace tone::kit

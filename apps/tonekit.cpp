// tonekit: the converters from the command line, for batches, build scripts,
// editors and machines without a display. Each file goes through the same
// steps as in tonewright and toneback; errors are reported one line each on
// standard error, and the exit status is the worst of the batch.

#include "shell/standard_output.h"
#include "system/program_arguments.h"
#include "tonekit/commands.h"

int main(int argc, char** argv) {
    tone::prepareCommandLineProcess();
    tone::ProgramArguments arguments(argc, argv);
    return tone::finishStandardOutput("tonekit", tone::kit::runTonekit(arguments.count(), arguments.values()));
}

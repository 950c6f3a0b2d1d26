#pragma once
// tonekit's commands, one file each. Each returns the exit status of its
// files: the worst of them (shell/exit_status.h).

#include "tonekit/command_line.h"

namespace tone::kit {

int runConvert(const Invocation& invocation);
int runPlay(const Invocation& invocation);
int runCheck(const Invocation& invocation);
int runInfo(const Invocation& invocation);
int runVerify(const Invocation& invocation);
int runNormalize(const Invocation& invocation);
int runRender(const Invocation& invocation);
int runWatch(const Invocation& invocation);
int runLsp(const Invocation& invocation);
int runImport(const Invocation& invocation);

// The whole program: parses the command line and runs the command.
int runTonekit(int argc, char** argv);

}  // namespace tone::kit

#pragma once
// The one-line form of an error for standard error, in UTF-8: the form that
// editors and build tools jump from. Carriage returns of the report become
// spaces, and the control bytes of a path show as \xHH, so that each error
// stays on one line and a file's name cannot reach the terminal as a command.
//   MML:      PATH:LINE:COL: error N: TEXT
//   SND:      PATH: error N: TEXT (前: A, 後: B)
//   run-time: PATH: STEP: SYSTEM MESSAGE (PATH is the file concerned)

#include <string>
#include <string_view>

#include "common/error.h"
#include "shell/output_paths.h"

namespace tone {

std::string diagnosticLine(std::string_view sourcePath, const Error& error);

// The line of a converted file for standard output: "SOURCE -> FIRST, MIDI".
std::string convertedLine(const ConversionPaths& paths);

}  // namespace tone

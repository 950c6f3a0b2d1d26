#pragma once
// The one form of every line about a file on standard error, in UTF-8: GCC's
// form, which editors, build tools and problem matchers jump from. The
// control bytes of the path show as \xHH, so that each line stays one line
// and a file's name cannot reach the terminal as a command.
//   PATH:LINE:COL: SEVERITY: TEXT   at a place in the text
//   PATH: SEVERITY: TEXT            about the whole file
// SEVERITY is "error", "warning" or "note".
//
// An error takes these forms; carriage returns of its report become spaces,
// and the number of a fault of the source comes last, in GCC's brackets:
//   MML:      PATH:LINE:COL: error: TEXT [error N]
//   SND:      PATH: error: TEXT (前: A, 後: B) [error N]
//   run-time: PATH: error: STEP: SYSTEM MESSAGE (PATH is the file
//             concerned; no ": SYSTEM MESSAGE" when the step failed
//             without one)
// A warning ends in its kind: PATH:LINE:COL: warning: TEXT [tempo-row].

#include <string>
#include <string_view>

#include "common/error.h"
#include "mml/mml_event_watcher.h"

namespace tone {

std::string diagnosticLine(std::string_view path, TextPlace at, std::string_view severity, std::string_view text);
std::string diagnosticLine(std::string_view path, std::string_view severity, std::string_view text);

std::string diagnosticLine(std::string_view sourcePath, const Error& error);

// What the error's line says after "error: ", without the bracket: the
// text of the report on one line (with both stream positions for SND), or
// the failed step and the system's message.
std::string errorMessage(const Error& error);

// "[error N]" for a fault of the source; empty for a run-time failure.
std::string errorNumberTag(const Error& error);

}  // namespace tone

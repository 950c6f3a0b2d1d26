#pragma once
// The one form of every line about a file on standard error, in UTF-8: the
// form that editors and build tools jump from. The control bytes of the path
// show as \xHH, so that each line stays one line and a file's name cannot
// reach the terminal as a command.
//   PATH:LINE:COL: KIND: TEXT   at a place in the text
//   PATH: KIND: TEXT            about the whole file
// KIND is "error N", "warning", "note" or the step of a run that failed.
//
// An error takes these forms; carriage returns of its report become spaces:
//   MML:      PATH:LINE:COL: error N: TEXT
//   SND:      PATH: error N: TEXT (前: A, 後: B)
//   run-time: PATH: STEP: SYSTEM MESSAGE (PATH is the file concerned; no
//             ": SYSTEM MESSAGE" when the step failed without one)

#include <string>
#include <string_view>

#include "common/error.h"
#include "mml/mml_event_watcher.h"

namespace tone {

std::string diagnosticLine(std::string_view path, TextPlace at, std::string_view kind, std::string_view text);
// An empty text ends the line after KIND.
std::string diagnosticLine(std::string_view path, std::string_view kind, std::string_view text);

std::string diagnosticLine(std::string_view sourcePath, const Error& error);

}  // namespace tone

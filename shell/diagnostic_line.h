#pragma once
// The one-line form of an error for standard error, in UTF-8: the form that
// editors and build tools jump from. Carriage returns of the report become
// spaces, so that each error stays on one line.
//   MML:      PATH:LINE:COL: error N: TEXT
//   SND:      PATH: error N: TEXT (前: A, 後: B)
//   run-time: PATH: STEP: SYSTEM MESSAGE (PATH is the file concerned)

#include <string>
#include <string_view>

#include "common/error.h"

namespace tone {

std::string diagnosticLine(std::string_view sourcePath, const Error& error);

}  // namespace tone

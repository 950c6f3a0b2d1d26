#pragma once
// What the desktop programs write to standard error, for a terminal, beside
// their message boxes (which do not change): an error's line and its notes
// when it has notes (the usual causes of an illegal character), and the
// warnings of a converted MML text, in the forms tonekit prints them:
//   PATH:LINE:COL: error: TEXT [error N]
//   PATH:LINE:COL: note: TEXT
//   PATH:LINE:COL: warning: TEXT [KIND]

#include <string_view>
#include <vector>

#include "common/error.h"
#include "mml/error_notes.h"
#include "report/tune_report.h"

namespace tone {

void writeErrorNotes(std::string_view sourcePath, const Error& error, const std::vector<ErrorNote>& notes);
void writeWarnings(std::string_view sourcePath, const TuneReport& report);

}  // namespace tone

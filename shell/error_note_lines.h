#pragma once
// The desktop programs show an error in their message box; when the error has
// notes (the usual causes of an illegal character, mml/error_notes.h), they
// also write the error line and its notes to standard error, for a terminal:
//   PATH:LINE:COL: error N: TEXT
//   PATH:LINE:COL: note: TEXT

#include <string_view>
#include <vector>

#include "common/error.h"
#include "mml/error_notes.h"

namespace tone {

void writeErrorNotes(std::string_view sourcePath, const Error& error, const std::vector<ErrorNote>& notes);

}  // namespace tone

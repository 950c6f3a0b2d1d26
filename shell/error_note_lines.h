#pragma once
// The notes after an error line, in GCC's form at the error's place, saying
// which usual cause an illegal character has (mml/error_notes.h):
//   PATH:LINE:COL: note: TEXT
// tonekit prints them after the error; the desktop programs write the error
// line and its notes to standard error, their message box unchanged.

#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "mml/error_notes.h"

namespace tone {

std::string noteText(const ErrorNote& note);

std::vector<std::string> errorNoteLines(std::string_view sourcePath, const Error& error,
                                        const std::vector<ErrorNote>& notes);

// Reads the source again for the bytes at the error and returns its notes'
// lines; none when the error has no usual cause or the source cannot be read.
std::vector<std::string> errorNoteLinesFromFile(const std::string& sourcePath, const Error& error);

// The error line and its notes on standard error, when there are notes.
void writeErrorNotes(const std::string& sourcePath, const Error& error);

}  // namespace tone

#pragma once
// The lines that every front end shows about a tune, in GCC's forms
// (report/diagnostic_line.h): the error with its notes, and the warnings.
//   PATH:LINE:COL: KIND: TEXT   (a place in the text)
//   PATH: KIND: TEXT            (the whole tune)

#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "mml/error_notes.h"
#include "report/tune_report.h"

namespace tone {

// m:ss.ss
std::string playTimeText(double seconds);

// What a warning says, without its place.
std::string playWarningText(const PlayWarning& warning);

// What a note says of the usual cause of an illegal character.
std::string noteText(const ErrorNote& note);

// The error's line and a line for each of its notes, at the error's place.
std::vector<std::string> errorLines(std::string_view path, const Error& error, const std::vector<ErrorNote>& notes);
std::vector<std::string> errorLines(std::string_view path, const TuneReport& report);
std::vector<std::string> warningLines(std::string_view path, const TuneReport& report);
// Only the warning of a stream 90 % full or more (mml2snd's).
std::vector<std::string> capacityWarningLines(std::string_view path, const TuneReport& report);

// "stream 0: N of 2049 bytes (P%), stream 1: ..."
std::string capacityText(const SndProfile& profile);

}  // namespace tone

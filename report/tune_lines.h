#pragma once
// The lines that every front end shows about a tune, in GCC's forms
// (report/diagnostic_line.h): the error with its notes, and the warnings,
// each ending in its kind.
//   PATH:LINE:COL: error: TEXT [error N]
//   PATH:LINE:COL: note: TEXT
//   PATH:LINE:COL: warning: TEXT [KIND]   (a place in the text)
//   PATH: warning: TEXT [KIND]            (the whole tune)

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
// The warnings of an accepted tune, worded, in the order of their lines:
// the first lone line feed, those of the text in its order, then those of
// the whole tune. What the runs (report/mml_run.h, report/snd_run.h) keep
// in TuneReport::warnings.
std::vector<TuneWarning> tuneWarnings(const TuneReport& report);

std::string warningLine(std::string_view path, const TuneWarning& warning);
// The lines of report.warnings, but for the kinds silenced.
std::vector<std::string> warningLines(std::string_view path, const TuneReport& report, WarningKinds silenced = {});

// "stream 0: N of 2049 bytes (P%), stream 1: ..."
std::string capacityText(const SndProfile& profile);

}  // namespace tone

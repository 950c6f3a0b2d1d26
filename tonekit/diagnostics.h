#pragma once
// The lines that tonekit prints about a tune on standard error, in GCC's
// forms: the error with its notes, and the warnings.
//   PATH:LINE:COL: warning: TEXT   (a place in the text)
//   PATH: warning: TEXT            (the whole tune)

#include <string>
#include <vector>

#include "tonekit/tune_run.h"

namespace tone::kit {

// m:ss.ss
std::string playTimeText(double seconds);

std::vector<std::string> errorLines(const TuneRun& run);
std::vector<std::string> warningLines(const TuneRun& run);
// Only the warning of a stream 90 % full or more (mml2snd's).
std::vector<std::string> capacityWarningLines(const TuneRun& run);

// "stream 0: N of 2049 bytes (P%), stream 1: ..."
std::string capacityText(const SndProfile& profile);

}  // namespace tone::kit

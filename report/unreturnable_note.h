#pragma once
// The one note that cannot come back: toneback writes the lowest pitch code
// (C- in octave 1) as B in octave 0, which tonewright refuses.

#include <optional>

#include "report/tune_report.h"

namespace tone {

// The place in an accepted MML text of its first note at the lowest pitch
// code, if it has one.
std::optional<TextPlace> firstUnreturnableNote(const TuneReport& report);

}  // namespace tone

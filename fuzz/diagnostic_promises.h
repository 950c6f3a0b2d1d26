#pragma once
// What tonekit check --json promises for any tune, beyond not crashing: JSON
// that parses, whatever the bytes of the text or of the file's name, and
// that says what the lines on standard error say, diagnostic for
// diagnostic.

#include <optional>
#include <string>

#include "report/tune_report.h"

namespace tone::fuzz {

// The first broken promise about the run's diagnostics, or nothing.
std::optional<std::string> checkDiagnosticPromises(const TuneReport& report);

}  // namespace tone::fuzz

#pragma once
// The figures of an accepted tune, as tonekit info shows them: each stream's
// bytes against its capacity, the records by kind, the tempo classes, the
// pitch range and the play time on the handheld and in the MIDI file; as a
// text for people and as a JSON object for scripts and editors.

#include <string>
#include <string_view>

#include "report/tune_report.h"

namespace tone {

// Lines ending in LF: the path, then each figure indented.
std::string figuresText(std::string_view path, const TuneReport& report);
// One JSON object, indented as one element of an array.
std::string figuresJson(std::string_view path, const TuneReport& report);

}  // namespace tone

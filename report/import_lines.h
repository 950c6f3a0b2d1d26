#pragma once
// The lines that every front end shows about a MIDI file's import, in the
// forms of report/diagnostic_line.h: a fault of the file, the warnings with
// their kinds, and the one line that says what the import did.

#include <string>
#include <string_view>
#include <vector>

#include "report/import_run.h"
#include "report/warning_kind.h"

namespace tone {

// PATH: error: TEXT, and where reading stopped when the fault is the file's.
std::string importFaultLine(std::string_view path, const import::ImportFault& fault);

// SOURCE -> MML: the voice, the notes kept and left out, the largest change
// of an onset, the move, the tempo rows, the part, the streams' use.
std::string importSummaryLine(std::string_view source, std::string_view mml, const ImportRun& run);

// PATH: warning: TEXT [KIND], those of `silenced` left out.
std::vector<std::string> importWarningLines(std::string_view path, const ImportRun& run, WarningKinds silenced = {});

}  // namespace tone

#pragma once
// One source through every step of its conversion in memory: nothing is
// written. What check, info, verify, watch and the handheld preview start
// from. The steps are those of mml2snd and snd2mml: the same source checks,
// the same run (report/), the same errors.

#include <cstdint>
#include <expected>
#include <string>
#include <vector>

#include "common/error.h"
#include "report/tune_report.h"
#include "system/file_identity.h"
#include "tonekit/source_names.h"

namespace tone::kit {

// A tune's report with the name it is shown under.
struct TuneRun : TuneReport {
    std::string path;
    SourceKind kind = SourceKind::Mml;
};

// kind is Mml or Snd.
TuneRun runTune(const std::string& path, SourceKind kind);

// An accepted MML text or SND file in memory (for the round trip).
TuneRun runMmlBytes(std::string path, const std::vector<std::uint8_t>& mml);
TuneRun runSndBytes(std::string path, const std::vector<std::uint8_t>& snd);

// A file as it is stored, up to `largest` bytes, so that no file can take
// more memory than its use needs.
struct StoredFile {
    std::vector<std::uint8_t> bytes;
    bool whole = true;  // false: the file goes on beyond `largest` bytes
    FileState state;    // once read
};

// The file, or the System error of reading it; a file written to while it
// was read is refused (RunStep::SourceChanged).
std::expected<StoredFile, Error> readStoredFile(const std::string& path, std::size_t largest);

}  // namespace tone::kit

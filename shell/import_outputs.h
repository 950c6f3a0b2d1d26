#pragma once
// The files of a MIDI file's import: its MML text and, when asked, the SND
// and MIDI files of that text, each written whole or not at all. The text
// is written first; a failure on a later file leaves the earlier ones
// complete.

#include <expected>

#include "common/error.h"
#include "report/import_run.h"
#include "shell/output_paths.h"
#include "system/file_system.h"

namespace tone {

enum class ImportFiles { Text, TextAndConversion };

// `paths` are the text's conversion paths: the text as its source, then the
// SND and MIDI files beside it.
std::expected<void, Error> writeImportFiles(const ConversionPaths& paths, const ImportRun& run, ImportFiles files,
                                            FileSystem& fileSystem = systemFileSystem());

}  // namespace tone

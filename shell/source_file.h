#pragma once
// Opening the source of a conversion (system/source_file.h reads it): its
// size is taken from the directory entry of its path, as the progress bar is
// set up from that, and an output that would replace the source is refused
// before any output is created.

#include <cstdint>
#include <expected>
#include <string>

#include "common/error.h"
#include "shell/output_paths.h"
#include "system/source_file.h"

namespace tone {

// A source of 0 bytes cannot be converted (the progress step is 300 / size).
struct OpenedSource {
    SourceFile file;
    std::int64_t size = 0;
};
std::expected<OpenedSource, Error> openSource(const ConversionPaths& paths);

}  // namespace tone

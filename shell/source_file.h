#pragma once
// Opening the source of a conversion (system/source_file.h reads it): its
// size is taken from the directory entry of its path, as the progress bar is
// set up from that, and an output that would replace the source is refused
// before any output is created.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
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
// The source of a run that converts in memory and writes nothing.
std::expected<OpenedSource, Error> openSource(const std::string& path);
// The source of a conversion, refused when an output would replace it.
std::expected<OpenedSource, Error> openSource(const ConversionPaths& paths);

// Opens the source again from its start, for a second look at a place of
// its text (the notes of an error); none when it cannot be opened.
std::function<std::unique_ptr<ByteSource>()> sourceAgain(const std::string& path);

}  // namespace tone

#pragma once
// Playback that goes to a file (the WAV file of file rendering) must not
// write over a file of the conversion: the source, or either output. Such a
// run is refused before anything is written.

#include <expected>
#include <string>

#include "common/error.h"
#include "shell/output_paths.h"

namespace tone {

// `renderedFile` empty: playback writes no file, nothing to check.
std::expected<void, Error> refuseRenderingOverConversion(const ConversionPaths& paths, const std::string& renderedFile);

}  // namespace tone

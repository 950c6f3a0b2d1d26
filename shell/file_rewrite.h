#pragma once
// Replacing a file of the author's with new contents of their own (tonekit
// normalize), by the rules of every output (output/file_output.h): the new
// bytes go to a temporary file beside it, which replaces it only when
// complete and keeps its permissions; a read-only file is not replaced.
// Unlike the programs' outputs, no 0x1A is appended: the bytes are the whole
// file. A symbolic link keeps pointing at the file it named.
//
// The file is replaced only if it is still the file that was read, as
// `asRead` gives it (the same file, size and time of its last write), just
// before the replace: an editor's save made meanwhile stays, and the rewrite
// fails with RunStep::SourceChanged.

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "common/error.h"
#include "system/file_identity.h"

namespace tone {

std::expected<void, Error> rewriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                       const FileState& asRead);

}  // namespace tone

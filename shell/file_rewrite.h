#pragma once
// Replacing a file of the author's with new contents of their own (tonekit
// normalize): the new bytes go to a temporary file in the same folder, which
// takes the old file's permissions and is renamed over it only when it is
// complete. Unlike the programs' outputs, no 0x1A is appended: the bytes
// are the whole file. A symbolic link keeps pointing at the file it named.

#include <cstdint>
#include <expected>
#include <span>
#include <string>

#include "common/error.h"
#include "shell/file_output.h"

namespace tone {

std::expected<void, Error> rewriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                       FileSystem& fileSystem = systemFileSystem());

}  // namespace tone

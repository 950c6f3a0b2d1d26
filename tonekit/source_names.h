#pragma once
// The names of tonekit's files: which kind of source a name is, by its
// extension in any case, and where the outputs go when -o names a folder.

#include <optional>
#include <string>
#include <string_view>

#include "shell/output_paths.h"

namespace tone::kit {

enum class SourceKind { Mml, Snd, Midi };

// The kind that the name's extension (.mml, .snd, .mid, in any case) gives.
std::optional<SourceKind> sourceKindOf(std::string_view path);

// The paths next to the source, or, with a folder, the same file names in it.
ConversionPaths placedPaths(ConversionPaths paths, const std::string& outputDir);

// The files of the tune that the source `path` is: the source and the two
// files that converting it writes next to it. A MIDI file (or a name of no
// kind) stands alone: all three are the source.
ConversionPaths tunePaths(const std::string& path);

// The path with its extension (if it has one) replaced by `extension`.
std::string withExtension(std::string_view path, std::string_view extension);

}  // namespace tone::kit

/*
 * Names both outputs of a conversion from the source path alone, by plain byte operations and
 * without looking at the disk.
 */
#include "shell/output_paths.h"

#include <utility>

#include "common/error.h"

namespace tone {

std::string outputPath(std::string_view sourcePath, std::string_view extension) {
    constexpr std::size_t kCut = 3;
    // "song.mml" has 8 bytes, so 5 are kept and "song." becomes "song.snd"; for "ab" nothing is
    // kept and the result is "snd".
    std::string path(sourcePath.substr(0, sourcePath.size() >= kCut ? sourcePath.size() - kCut : 0));
    path += extension;
    return path;
}

ConversionPaths mmlConversionPaths(std::string sourcePath) {
    // Both names are built before sourcePath is moved into the result.
    std::string snd = outputPath(sourcePath, kSndExtension);
    std::string midi = outputPath(sourcePath, kMidiExtension);
    return {std::move(sourcePath), std::move(snd), std::move(midi)};
}

ConversionPaths sndConversionPaths(std::string sourcePath) {
    std::string mml = outputPath(sourcePath, kMmlExtension);
    std::string midi = outputPath(sourcePath, kMidiExtension);
    return {std::move(sourcePath), std::move(mml), std::move(midi)};
}

std::string convertedLine(const ConversionPaths& paths) {
    return displayPath(paths.source) + " -> " + displayPath(paths.firstOutput) + ", " + displayPath(paths.midi);
}

}  // namespace tone

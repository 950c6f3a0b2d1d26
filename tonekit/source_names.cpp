/*
 * Sorts names by extension and derives output names from them, working on the text of the path
 * alone without touching the disk. The kind that sourceKindOf finds decides in tunePaths which
 * conversion names the outputs. placedPaths then moves such names into another folder.
 */
#include "tonekit/source_names.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

namespace tone::kit {

namespace {

// Only `text` is folded, and only A to Z, so `suffix` must be given in lower case.
bool endsWithCaseless(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    const std::string_view end = text.substr(text.size() - suffix.size());
    return std::equal(end.begin(), end.end(), suffix.begin(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + ('a' - 'A') : a) == b; });
}

// The folders of `path` are dropped: "out" and "songs/a.mid" give "out/a.mid".
std::string inFolder(const std::string& folder, const std::string& path) {
    return (std::filesystem::path(folder) / std::filesystem::path(path).filename()).string();
}

}  // namespace

std::optional<SourceKind> sourceKindOf(std::string_view path) {
    constexpr std::array<std::pair<std::string_view, SourceKind>, 3> kKinds{{
        {".mml", SourceKind::Mml},
        {".snd", SourceKind::Snd},
        {".mid", SourceKind::Midi},
    }};
    // Each suffix has four characters, so size() - 5 is the character before the dot: "songs/.mml"
    // is refused for its '/'. The length test comes first and keeps the index from going below
    // zero for a bare ".mml".
    for (const auto& [suffix, kind] : kKinds)
        if (endsWithCaseless(path, suffix) && path.size() > suffix.size() && path[path.size() - 5] != '/') return kind;
    return std::nullopt;
}

ConversionPaths placedPaths(ConversionPaths paths, const std::string& outputDir) {
    if (outputDir.empty()) return paths;
    paths.firstOutput = inFolder(outputDir, paths.firstOutput);
    paths.midi = inFolder(outputDir, paths.midi);
    return paths;
}

ConversionPaths tunePaths(const std::string& path) {
    const auto kind = sourceKindOf(path);
    if (kind == SourceKind::Mml) return mmlConversionPaths(path);
    if (kind == SourceKind::Snd) return sndConversionPaths(path);
    return {path, path, path};
}

// Only the last extension goes: "a.b.mml" with ".wav" gives "a.b.wav".
std::string withExtension(std::string_view path, std::string_view extension) {
    std::filesystem::path replaced(path);
    replaced.replace_extension(extension);
    return replaced.string();
}

}  // namespace tone::kit

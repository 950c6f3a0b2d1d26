#pragma once
// The three paths of a conversion. Both outputs lie next to the source and
// take its name: the source path without its last three bytes, followed by
// the new extension. The cut counts bytes, not characters, so it falls
// wherever the last three bytes begin (X.MMLS gives X.Msnd, and a name whose
// end is a two-byte character loses the character's second byte).

#include <string>
#include <string_view>

namespace tone {

inline constexpr std::string_view kSndExtension = "snd";
inline constexpr std::string_view kMmlExtension = "mml";
inline constexpr std::string_view kMidiExtension = "mid";

struct ConversionPaths {
    std::string source;
    std::string firstOutput;  // the SND file (MML in) or the MML file (SND in)
    std::string midi;
};

// The first size - 3 bytes of `sourcePath` followed by `extension`; a path
// shorter than three bytes is replaced whole.
std::string outputPath(std::string_view sourcePath, std::string_view extension);

// An MML source gives an SND and a MIDI file; an SND source an MML and a MIDI file.
ConversionPaths mmlConversionPaths(std::string sourcePath);
ConversionPaths sndConversionPaths(std::string sourcePath);

// The line of a converted file for standard output: "SOURCE -> FIRST, MIDI",
// with the paths' control bytes as \xHH.
std::string convertedLine(const ConversionPaths& paths);

}  // namespace tone

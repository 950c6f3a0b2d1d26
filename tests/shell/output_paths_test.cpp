#include "shell/output_paths.h"

#include <gtest/gtest.h>

namespace tone {
namespace {

struct NamesCase {
    const char* source;
    const char* firstOutputFromMml;  // snd
    const char* firstOutputFromSnd;  // mml
    const char* midi;
};

// The last three bytes are cut whatever they are; the rest keeps its case.
constexpr NamesCase kCases[] = {
    {"C:\\A\\SONG.MML", "C:\\A\\SONG.snd", "C:\\A\\SONG.mml", "C:\\A\\SONG.mid"},
    {"C:\\A\\SONG.SND", "C:\\A\\SONG.snd", "C:\\A\\SONG.mml", "C:\\A\\SONG.mid"},
    {"C:\\A\\TUNE.TXT", "C:\\A\\TUNE.snd", "C:\\A\\TUNE.mml", "C:\\A\\TUNE.mid"},
    {"C:\\A\\X.MMLS", "C:\\A\\X.Msnd", "C:\\A\\X.Mmml", "C:\\A\\X.Mmid"},
    {"/home/a/song.mml", "/home/a/song.snd", "/home/a/song.mml", "/home/a/song.mid"},
    // 曲ア (8B C8 83 41): the last three bytes begin inside 曲, whose lead
    // byte stays on its own.
    {"C:\\\x8B\xC8\x83\x41", "C:\\\x8Bsnd", "C:\\\x8Bmml", "C:\\\x8Bmid"},
    // Shorter than the cut: nothing of the source is left.
    {"ab", "snd", "mml", "mid"},
};

TEST(OutputPaths, ReplaceExactlyTheLastThreeBytes) {
    for (const NamesCase& c : kCases) {
        SCOPED_TRACE(c.source);
        const ConversionPaths fromMml = mmlConversionPaths(c.source);
        EXPECT_EQ(fromMml.source, c.source);
        EXPECT_EQ(fromMml.firstOutput, c.firstOutputFromMml);
        EXPECT_EQ(fromMml.midi, c.midi);
        const ConversionPaths fromSnd = sndConversionPaths(c.source);
        EXPECT_EQ(fromSnd.source, c.source);
        EXPECT_EQ(fromSnd.firstOutput, c.firstOutputFromSnd);
        EXPECT_EQ(fromSnd.midi, c.midi);
    }
}

TEST(OutputPaths, TheConvertedLineShowsControlBytesOfItsPaths) {
    EXPECT_EQ(convertedLine(mmlConversionPaths("a\tb.mml")), "a\\x09b.mml -> a\\x09b.snd, a\\x09b.mid");
    EXPECT_EQ(convertedLine(sndConversionPaths("曲.snd")), "曲.snd -> 曲.mml, 曲.mid");
}

}  // namespace
}  // namespace tone

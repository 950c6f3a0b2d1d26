// tonewright applied to toneback's MML output gives back the same SND file,
// and toneback's MIDI file equals tonewright's MIDI file of that output.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>

#include "common/file_end.h"
#include "report/mml_run.h"
#include "report/snd_run.h"
#include "snd/snd_record_walk.h"
#include "tests/support/snd_fixture.h"
#include "fuzz/tune_generator.h"

namespace tone::test {
namespace {

Bytes asFile(std::string_view text) {
    Bytes file(text.begin(), text.end());
    file.push_back(0x1A);  // as closing the file adds it
    return file;
}

struct Written {
    Bytes snd;  // whole files, closing 0x1A included
    Bytes midi;
};

// tonewright on an MML file; fails the test if it refuses the text.
Written tonewright(const Bytes& mmlFile) {
    const TuneReport run = runMml(std::span(mmlFile));
    EXPECT_FALSE(run.error) << "tonewright refused line " << (run.error ? run.error->line() : 0) << ", column "
                            << (run.error ? run.error->column() : 0) << " of\n"
                            << std::string(mmlFile.begin(), mmlFile.end());
    if (run.error) return {};
    return {withFileEnd(run.snd), withFileEnd(run.midi)};
}

struct ReadBack {
    Bytes mml;
    Bytes midi;
};

// toneback on an SND file; fails the test if it refuses the file.
ReadBack toneback(const Bytes& sndFile) {
    const TuneReport run = runSnd(std::span(sndFile));
    EXPECT_FALSE(run.error) << "toneback refused the file: error " << (run.error ? run.error->number : 0);
    if (run.error) return {};
    return {asFile(*run.mml), withFileEnd(run.midi)};
}

void expectRoundTrip(const std::string& mml) {
    SCOPED_TRACE(mml);
    const Written first = tonewright(asFile(mml));
    if (first.snd.empty()) return;
    const ReadBack back = toneback(first.snd);
    if (back.mml.empty()) return;
    SCOPED_TRACE(std::string(back.mml.begin(), back.mml.end()));
    const Written again = tonewright(back.mml);
    EXPECT_EQ(again.snd, first.snd);
    EXPECT_EQ(back.midi, again.midi);
}

TEST(RoundTrip, HandPickedTunes) {
    const std::string tunes[] = {
        "",
        "T120O4C4R4D+8>C2.",
        // Rests after the long rests of class 0, whose last pair looks like a continuation.
        "T120 R2R4R1R4R1.R8 R2R2R1R1.R1..R4",
        "T72 R2R4R1R4R1.R8 R1..R1..C1..",
        // A tempo change in mid-tune, across the classes, and tempos between table rows.
        "O3C4D4T72E4R4T100C1..T31D2T1279E4T4F8",
        // Octave 5 up to B (pitch codes 75 to 85), and the lowest note but one.
        "O5C+4D4D+4E4F4F+4G4G+4A4A+4B4 O1C4 O1B-4",
        // Defaults, dots on the default, ties and lower case.
        "L8CDE.F..G16^32A4&8B4_8. l16.c r8^16 L1..C R",
        "R4R8.O3C4",
        "; a comment line\r\n'another\r\n*and another\r\nX1 T240 C4 X0\r\nD4",
        "O1C>C>C>C>C<<<<C>>>>B<<<<D-",
    };
    for (const std::string& tune : tunes) expectRoundTrip(tune);
}

TEST(RoundTrip, TunesThatFillTheStreams) {
    // 1023 short records and the end marks: 2048 bytes in each stream.
    std::string notes;
    for (int i = 0; i < 1023; ++i) notes += i % 3 == 0 ? "R48" : "C+16";
    expectRoundTrip(notes);
    std::string longRests = "T60";
    for (int i = 0; i < 255; ++i) longRests += "R1..";  // 8 bytes each in stream 0
    expectRoundTrip(longRests + "R8");
}

// What the generated SND files hold, to show that the generator reaches
// what it is meant to.
struct Coverage {
    std::set<std::tuple<SndRecord::Kind, int, int>> lengths;  // kind, class, k
    std::set<int> tempoClasses;
    bool tempoInMidTune = false;
    bool fullStream = false;

    void add(const Bytes& sndFile) {
        const auto reader = loaded(sndFile);
        fullStream |= reader->stream0().size() == 2048;
        SndRecordWalk walk(*reader);
        bool sounded = false;
        for (;;) {
            const auto record = walk.nextRecord();
            if (!record || record->kind == SndRecord::Kind::End) break;
            if (record->kind == SndRecord::Kind::Tempo) {
                tempoClasses.insert(walk.tempoClass());
                tempoInMidTune |= sounded;
                continue;
            }
            sounded = true;
            lengths.insert({record->kind, walk.tempoClass(),
                            lookupLength(record->kind, walk.tempoClass(), record->lengthCode).value_or(-1)});
        }
    }
};

TEST(RoundTrip, GeneratedTunes) {
    SeededChoices choices(20240611);
    Coverage coverage;
    for (int i = 0; i < 1500; ++i) {
        const std::string mml = generateTune(choices);
        SCOPED_TRACE(i);
        expectRoundTrip(mml);
        if (testing::Test::HasFailure()) break;
        coverage.add(tonewright(asFile(mml)).snd);
    }
    EXPECT_EQ(coverage.lengths.size(), 2u * 2u * kLengthCount);
    EXPECT_EQ(coverage.tempoClasses, (std::set<int>{0, 1}));
    EXPECT_TRUE(coverage.tempoInMidTune);
    EXPECT_TRUE(coverage.fullStream);
}

}  // namespace
}  // namespace tone::test

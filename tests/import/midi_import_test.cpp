// The import's own choices: the voice, the range, the grid, the fit in a
// stream and the text an author reads. Every import here also converts:
// the run proves its text with tonewright's own conversion.

#include "import/midi_import.h"

#include <gtest/gtest.h>

#include "import/length_fit.h"

#include "report/import_run.h"
#include "snd/snd_format.h"
#include "tests/support/smf_bytes.h"

namespace tone::test {
namespace {

using import::ImportOptions;
using import::ImportWarning;
using import::VoiceRule;
using Track = SmfBytes::Track;

// The notes that the handheld plays, as MIDI note numbers, in order: the
// last pair of each note in stream 0 (a continuation pair has 0x40).
std::vector<int> keysOf(const ImportRun& run) {
    std::vector<int> keys;
    const Bytes& snd = run.tune.snd;
    for (std::size_t i = 0; i + 1 < snd.size() && !(snd[i] == 0xFF && snd[i + 1] == 0xFF);) {
        if (snd[i] == snd::kTempoCode) {
            i += snd::kTempoRecordSize;
            continue;
        }
        if (snd[i] != snd::kRestCode && snd[i + 1] != 0x40) keys.push_back(snd[i] + snd::kPitchOffset);
        i += 2;
    }
    return keys;
}

ImportRun imported(const std::vector<std::uint8_t>& file, ImportOptions options = {}) {
    ImportRun run = runImport(file, options);
    EXPECT_FALSE(run.fault) << run.fault->text;
    EXPECT_TRUE(run.tune.accepted()) << run.import.mml;
    return run;
}

bool warned(const ImportRun& run, ImportWarning::Kind kind) {
    for (const ImportWarning& warning : run.import.warnings)
        if (warning.kind == kind) return true;
    return false;
}

// A melody with a chord, its bass and drums, each on a track of its own.
std::vector<std::uint8_t> band() {
    Track melody, bass, drums;
    melody.name("Lead");
    for (const int key : {72, 74, 76, 77}) melody.note(0, key, 480);
    melody.on(0, 79).on(0, 76).off(480, 79).off(0, 76);  // a chord: the skyline keeps 79
    melody.end();
    for (const int key : {48, 43, 45, 41, 43}) bass.note(0, key, 480, 1);
    bass.end();
    for (int i = 0; i < 20; ++i) drums.note(0, 38, 120, 9);
    drums.end();
    return SmfBytes(1, 3, 480).track(melody).track(bass).track(drums).bytes;
}

TEST(MidiImport, TheMelodyIsTheDefaultAndEveryVoiceCanBeChosen) {
    const struct {
        const char* what;
        ImportOptions (*options)();
        std::vector<int> keys;
    } cases[] = {
        {"default", [] { return ImportOptions{}; }, {72, 74, 76, 77, 79}},
        {"lowest", [] { return ImportOptions{.voice = VoiceRule::Lowest}; }, {72, 74, 76, 77, 76}},
        // The bass moves up an octave: 41 and 43 lie below the range.
        {"track 2", [] { return ImportOptions{.track = 2}; }, {60, 55, 57, 53, 55}},
        {"channel 2", [] { return ImportOptions{.channel = 2}; }, {60, 55, 57, 53, 55}},
        {"drums", [] { return ImportOptions{.channel = 10}; }, std::vector<int>(20, 38 + 12)},  // into the range
        {"drums alone", [] { return ImportOptions{.track = 3, .channel = 10}; }, std::vector<int>(20, 38 + 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportRun run = imported(band(), c.options());
        EXPECT_EQ(keysOf(run), c.keys) << run.import.mml;
    }
}

TEST(MidiImport, AFileOfDrumsAloneImportsItsDrums) {
    const ImportRun run = imported(SmfBytes(0, 1, 480).track(Track().note(0, 38, 120, 9).end()).bytes);
    EXPECT_EQ(keysOf(run), std::vector<int>{50});
    EXPECT_EQ(run.import.figures.voice, "channel 10, the drums (the file has no other notes)");
}

// The hostile files of the reader's tests, imported: a result in the time
// and memory of the file's size.
TEST(MidiImport, SixtyFourThousandTracksAndTheLongestDeltasImport) {
    SmfBytes many(1, 65535, 480);
    for (int i = 0; i < 65535; ++i) many.track(Track().note(0, 60 + i % 12, 120).end());
    const ImportRun tracks = imported(many.bytes);
    EXPECT_EQ(tracks.import.figures.notesInFile, 65535);
    EXPECT_EQ(keysOf(tracks).size(), 1u);  // all at one moment: the skyline keeps one

    Track far;
    far.tempo(0, 0).note(0, 60, 480).note(0x0FFFFFFF, 62, 480).note(0x0FFFFFFF, 64, 480).end();
    const ImportRun apart = imported(SmfBytes(0, 1, 480).track(far).bytes);
    EXPECT_EQ(keysOf(apart).front(), 60);  // then rests up to the stream's end
    EXPECT_TRUE(warned(apart, ImportWarning::Kind::Cut));
}

// A slot of billions of units (a few of a time-code file's longest deltas
// give one) is counted as more than any length holds, never wrapped round.
TEST(MidiImport, ASlotOfBillionsOfUnitsHoldsMoreThanAnyLength) {
    const double steps = 1e12;
    for (const int tempoClass : {0, 1, 2}) {
        SCOPED_TRACE(tempoClass);
        EXPECT_GE(import::slotUnits(tempoClass, steps), import::slotUnits(tempoClass, 4 * 192));
    }
}

TEST(MidiImport, FaultsNameWhatIsMissing) {
    const struct {
        ImportOptions (*options)();
        std::vector<std::uint8_t> file;
        const char* text;
    } cases[] = {
        {[] { return ImportOptions{.track = 4}; }, band(), "the file has no track 4 (it has 3)"},
        {[] { return ImportOptions{.track = 3}; }, band(),
         "no notes in track 3 but the drums (--channel 10 takes them)"},
        {[] { return ImportOptions{.track = 2, .channel = 1}; }, band(), "no notes in track 2, channel 1"},
        {[] { return ImportOptions{.part = 2}; }, band(), "the tune has 1 part of 2049 bytes, not 2"},
        {[] { return ImportOptions{}; }, {'M', 'T', 'h', 'd'}, "the MIDI file's header is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto run = runImport(c.file, c.options());
        ASSERT_TRUE(run.fault);
        EXPECT_EQ(run.fault->text, c.text);
    }
}

TEST(MidiImport, PitchesMoveByOctavesIntoTheRangeAndTheRestFold) {
    Track low, wide;
    for (const int key : {24, 28, 31, 36}) low.note(0, key, 240);
    for (const int key : {40, 60, 80, 100, 120}) wide.note(0, key, 240);
    const ImportRun moved = imported(SmfBytes(0, 1, 480).track(low.end()).bytes);
    EXPECT_EQ(moved.import.figures.octaves, 2);
    EXPECT_EQ(keysOf(moved), (std::vector<int>{48, 52, 55, 60}));
    EXPECT_FALSE(warned(moved, ImportWarning::Kind::Fold));

    const ImportRun folded = imported(SmfBytes(0, 1, 480).track(wide.end()).bytes);
    EXPECT_EQ(folded.import.figures.octaves, 0);
    EXPECT_EQ(folded.import.figures.folded, 2);
    EXPECT_EQ(keysOf(folded), (std::vector<int>{52, 60, 80, 100, 96}));
    EXPECT_TRUE(warned(folded, ImportWarning::Kind::Fold));

    const ImportRun asked = imported(SmfBytes(0, 1, 480).track(low).bytes, {.octaves = 3});
    EXPECT_EQ(keysOf(asked), (std::vector<int>{60, 64, 67, 72}));
}

// A bar of 16ths played in, 20 ticks late and each up to 9 ticks early or
// late more, at 480 ticks a quarter: the grid is found and the text is as
// written.
TEST(MidiImport, PlayedInNotesAreMovedOntoTheGridFound) {
    Track played;
    played.tempo(0, 500000);
    const int jitter[] = {0, 7, -5, 9, -9, 3, -2, 6};
    std::uint32_t last = 0;
    for (int i = 0; i < 16; ++i) {
        const std::uint32_t at = static_cast<std::uint32_t>(120 * i + 20 + jitter[i % 8]);
        played.on(at - last, 60 + (i % 5)).off(100, 60 + (i % 5));
        last = at + 100;
    }
    const ImportRun run = imported(SmfBytes(0, 1, 480).track(played.end()).bytes);
    EXPECT_EQ(run.import.figures.grid, 16);
    EXPECT_FALSE(run.import.figures.gridFound);
    EXPECT_NEAR(run.import.figures.largestShiftMs, 29 / 0.96, 0.01);  // 29 ticks at 120 per minute
    EXPECT_EQ(run.import.figures.shareOnGrid, 1.0);
    EXPECT_NE(run.import.mml.find("L16 O2\r\nT120 C C+ D D+ E C C+ D D+ E C C+ D D+ E C\r\n"), std::string::npos)
        << run.import.mml;
}

// Triplet eighths played as written (sounding their whole length): in class
// 1 a unit is a triplet 16th, so they are exact; in class 0 each plays 3
// units where the file has 2 2/3, and a shorter one keeps the beat.
TEST(MidiImport, TripletsKeepTheBeatOnTheHandheld) {
    const struct {
        std::uint32_t tempo;
        const char* text;
    } cases[] = {
        {555556, "L12 O2\r\nT108 G G G G G G\r\n"},  // 108 per minute: class 1
        {500000, "L12 O2\r\nT120 G G16 G G G16 G\r\n"},
    };
    for (const auto& c : cases) {
        Track triplets;
        triplets.tempo(0, c.tempo);
        for (int i = 0; i < 6; ++i) triplets.note(0, 67, 160);
        const ImportRun run = imported(SmfBytes(0, 1, 480).track(triplets.end()).bytes);
        EXPECT_EQ(run.import.figures.grid, 12);
        EXPECT_TRUE(run.import.figures.gridFound);
        EXPECT_NE(run.import.mml.find(c.text), std::string::npos) << run.import.mml;
        EXPECT_LT(run.import.figures.largestShiftMs, 21.0);  // a 32nd at 120
    }
}

// 1200 quarter notes are more than a stream holds: the first part ends at
// the last whole bar that fits, the second starts with the tempo row in
// force.
TEST(MidiImport, ALongTuneIsCutAtABarOrImportedInParts) {
    Track many;
    many.tempo(0, 600000);
    for (int i = 0; i < 1200; ++i) many.note(0, 60 + i % 12, 480);
    const auto file = SmfBytes(0, 1, 480).track(many.end()).bytes;
    const ImportRun first = imported(file);
    EXPECT_TRUE(warned(first, ImportWarning::Kind::Cut));
    EXPECT_EQ(first.import.figures.cutBar, 255);  // T96, 255 bars of four 2-byte notes, the end mark
    EXPECT_EQ(first.import.figures.parts, 2);
    EXPECT_EQ(first.tune.profile->streamBytes[0], 4u + 255u * 8u + 2u);
    EXPECT_EQ(keysOf(first).size(), 1020u);

    const ImportRun second = imported(file, {.part = 2});
    EXPECT_FALSE(warned(second, ImportWarning::Kind::Cut));
    EXPECT_NE(second.import.mml.find("\r\nT96 "), std::string::npos) << second.import.mml;
    EXPECT_EQ(keysOf(second).size(), 180u);
    EXPECT_EQ(keysOf(second).front(), 60 + 1020 % 12);
    EXPECT_TRUE(runImport(file, {.part = 3}).fault);
}

}  // namespace
}  // namespace tone::test

// The reader of MIDI files of any maker: what it takes from a file, and that
// a broken or hostile file gives a clear fault or what was whole, in time
// and memory that grow with the file alone.

#include "smf/midi_file.h"

#include <gtest/gtest.h>

#include "tests/support/smf_bytes.h"

namespace tone {
namespace {

using test::SmfBytes;
using Track = SmfBytes::Track;

TEST(MidiFile, HeaderFaultsAreNamed) {
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* text;
    } cases[] = {
        {{'R', 'I', 'F', 'F', 0, 0, 0, 6}, "not a MIDI file: it does not begin with MThd"},
        {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1}, "the MIDI file's header is cut short"},
        {SmfBytes(3, 1, 480).bytes, "the MIDI file's format is none of 0, 1 and 2"},
        {SmfBytes(1, 0, 480).bytes, "the MIDI file declares no tracks"},
        {SmfBytes(0, 1, 0).bytes, "the MIDI file's division is 0 ticks per quarter note"},
        {SmfBytes(0, 1, 0xE928).bytes, "the MIDI file's time-code division is not one of 24, 25, 29.97 and 30 frames"},
        {SmfBytes(0, 1, 480).bytes, "the MIDI file holds no track"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto file = readMidiFile(c.bytes);
        ASSERT_FALSE(file);
        EXPECT_EQ(file.error().text, c.text);
    }
}

TEST(MidiFile, NotesPairUpAcrossRunningStatusVelocityZeroAndRestrikes) {
    Track track;
    track.on(0, 60)
        .event(96, {62, 90})  // running status: another note on
        .event(96, {60, 0})   // and a note on of velocity 0: the note off of 60
        .on(0, 62, 80)        // 62 struck again before its note off
        .off(48, 62)
        .off(0, 62)  // a note off of no note
        .on(0, 64)   // still sounding at the end of its track
        .end(24);
    const auto file = readMidiFile(SmfBytes(0, 1, 96).track(track).bytes);
    ASSERT_TRUE(file);
    std::vector<std::tuple<std::uint64_t, std::uint64_t, int>> notes;
    for (const MidiNote& note : file->notes) notes.emplace_back(note.on, note.off, note.key);
    EXPECT_EQ(notes, (decltype(notes){{0, 192, 60}, {96, 192, 62}, {192, 240, 62}, {240, 264, 64}}));
}

TEST(MidiFile, TracksNamesProgramsTemposAndMetersAreKept) {
    Track conductor;
    conductor.name("Tempo").tempo(0, 600000).event(0, {0xFF, 0x58, 0x04, 3, 2, 24, 8}).tempo(480, 0).end();
    Track melody;
    melody.name("Lead").event(0, {0xC3, 41}).event(0, {0xF0, 0x02, 0x7E, 0xF7}).note(0, 72, 240, 3).end();
    const auto file = readMidiFile(SmfBytes(1, 2, 480).track(conductor).track(melody).bytes);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->tracks.size(), 2u);
    EXPECT_EQ(file->tracks[0].name, "Tempo");
    EXPECT_EQ(file->tracks[1].name, "Lead");
    EXPECT_EQ(file->tracks[1].program[3], 41);
    ASSERT_EQ(file->tempos.size(), 1u);  // a tempo of 0 microseconds is none
    EXPECT_EQ(file->tempos[0].microsecondsPerQuarter, 600000u);
    ASSERT_EQ(file->meters.size(), 1u);
    EXPECT_EQ(file->meters[0].numerator, 3);
    EXPECT_EQ(file->meters[0].denominator, 4);
    ASSERT_EQ(file->notes.size(), 1u);
    EXPECT_EQ(file->notes[0].track, 1u);
    EXPECT_EQ(file->notes[0].channel, 3);
}

TEST(MidiFile, FormatTwoReadsItsFirstPatternAndTimeCodeHalfSecondsAsQuarters) {
    Track first, second;
    first.note(0, 60, 10).end();
    second.note(0, 70, 10).end();
    const auto patterns = readMidiFile(SmfBytes(2, 2, 0xE728).track(first).track(second).bytes);
    ASSERT_TRUE(patterns);
    EXPECT_TRUE(patterns->laterPatternsLeftOut);
    ASSERT_EQ(patterns->notes.size(), 1u);
    EXPECT_EQ(patterns->notes[0].key, 60);
    EXPECT_TRUE(patterns->timeCode);
    EXPECT_EQ(patterns->ticksPerQuarter, 25 * 40 / 2.0);
}

// Broken tracks end at their last whole event; nothing is read past the
// bytes that are there.
TEST(MidiFile, CutAndHostileTracksEndWhereTheyBreak) {
    Track runningAtEnd;  // ends in a data byte whose running status wants two
    runningAtEnd.on(0, 60).event(10, {62});
    Track longDelta;  // the longest delta there is, then one of five bytes
    longDelta.note(0, 60, 10).event(0x0FFFFFFF, {0x90, 61, 100}).event(0, {0x8F, 0xFF, 0xFF, 0xFF, 0x7F, 0x90});
    Track stray;  // a system real-time byte has no place in a file
    stray.note(0, 65, 10).event(0, {0xF8}).note(0, 66, 10);
    for (const Track& track : {runningAtEnd, longDelta, stray}) {
        auto bytes = SmfBytes(0, 1, 480).track(track).bytes;
        const auto file = readMidiFile(bytes);
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->notes.empty());
        // The chunk says it goes on for longer than the file does.
        bytes[21] = 0xFF;
        EXPECT_TRUE(readMidiFile(bytes));
    }
    const auto far = readMidiFile(SmfBytes(0, 1, 480).track(longDelta).bytes);
    EXPECT_EQ(far->notes.back().on, 10u + 0x0FFFFFFFu);
}

TEST(MidiFile, SixtyFourThousandTracksAreReadInTheirOwnTime) {
    SmfBytes file(1, 65535, 480);
    Track track;
    track.note(0, 60, 1).end();
    for (int i = 0; i < 65535; ++i) file.track(track);
    const auto read = readMidiFile(file.bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->tracks.size(), 65535u);
    EXPECT_EQ(read->notes.size(), 65535u);
}

}  // namespace
}  // namespace tone

/*
 * Checks how a Standard MIDI File is measured (ticks, tempo changes, seconds) and which bytes are
 * refused. Small helpers assemble files by hand, so a test can break one field and keep the rest
 * well formed; the first test instead takes the output of the project's own builder and writer.
 * Tracks share one time line: the longest gives the length, and a tempo change in one applies to
 * all.
 */
#include "platform/fluidsynth/midi_file_info.h"

#include <gtest/gtest.h>

#include <vector>

#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"

namespace tone {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file of the given header fields and chunks.
Bytes midiFile(std::uint16_t format, std::uint16_t tracks, std::uint16_t division, const std::vector<Bytes>& chunks) {
    Bytes file = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    // MIDI files store numbers high byte first; the second cast keeps the low eight bits.
    for (std::uint16_t field : {format, tracks, division}) {
        file.push_back(static_cast<std::uint8_t>(field >> 8));
        file.push_back(static_cast<std::uint8_t>(field));
    }
    for (const Bytes& chunk : chunks) file.insert(file.end(), chunk.begin(), chunk.end());
    return file;
}

// The mark must have at least four characters, as exactly four are copied. The length is taken
// from the body, so a malformed event in a test still sits in a chunk whose size is right.
Bytes chunk(const char* mark, const Bytes& body) {
    Bytes out(mark, mark + 4);
    const auto n = static_cast<std::uint32_t>(body.size());
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(n >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

Bytes track(const Bytes& body) { return chunk("MTrk", body); }

TEST(MidiFileInfo, ReadsTheProgramsOwnFileWithItsClosingByte) {
    MidiTrackBuilder builder;
    ASSERT_TRUE(builder.addTempo(90));
    ASSERT_TRUE(builder.addNote(60, 0.25f));  // 480 ticks
    ASSERT_TRUE(builder.addRest(1.0f));       // 1920 ticks
    ASSERT_TRUE(builder.addNote(64, 0.5f));   // 960 ticks
    builder.addEndOfTrack();
    Bytes file = SmfWriter::fileBytes(builder.trackBytes());
    // A byte after the last declared track must not make the file invalid.
    file.push_back(0x1A);

    const std::optional<MidiFileInfo> info = inspectMidiFile(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->ticksPerQuarter, 480u);
    EXPECT_EQ(info->totalTicks, 3360u);
    ASSERT_EQ(info->tempoChanges.size(), 1u);
    EXPECT_EQ(info->tempoChanges[0].microsecondsPerQuarter, 666667u);  // 90 per minute
    // 3360 ticks at 480 per quarter are 7 quarters. The tempo is stored in whole microseconds, so
    // the expected value uses the rounded 0.666667 and not 2/3.
    EXPECT_DOUBLE_EQ(info->totalSeconds(), 7 * 0.666667);
}

TEST(MidiFileInfo, FollowsTempoChangesOfAnyTrack) {
    // Format 1: the notes in track 1, the tempo map in track 2, a chunk of
    // another kind between them.
    const Bytes file = midiFile(1, 2, 480,
                                {track({0x00, 0x90, 60, 100,             // note on
                                        0x87, 0x40, 60, 0,               // 960 ticks later, running status
                                        0x00, 0xF0, 0x01, 0xF7,          // a system exclusive
                                        0x87, 0x40, 0xFF, 0x2F, 0x00}),  // end at 1920
                                 chunk("XFIH", {1, 2, 3}),
                                 track({0x87, 0x40, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,  // 960: 250000
                                        0x00, 0xFF, 0x2F, 0x00})});
    // The header declares two tracks though three chunks follow: the XFIH chunk is skipped and not
    // counted.
    const std::optional<MidiFileInfo> info = inspectMidiFile(file);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->totalTicks, 1920u);
    EXPECT_DOUBLE_EQ(info->secondsAt(960), 1.0);  // 120 per minute until the change
    // Ticks 0 to 960 are two quarters at the default 500000 microseconds, 1.0 s; the next 960 are
    // two quarters at 250000, 0.5 s.
    EXPECT_DOUBLE_EQ(info->totalSeconds(), 1.5);
}

TEST(MidiFileInfo, AcceptsEdgesThatPlayersAccept) {
    // A track that stops after a whole event without its end of track.
    std::optional<MidiFileInfo> info = inspectMidiFile(midiFile(0, 1, 96, {track({0x60, 0x90, 60, 100})}));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->totalTicks, 96u);
    // No tempo event is present, so one quarter of 96 ticks takes the default half second.
    EXPECT_DOUBLE_EQ(info->totalSeconds(), 0.5);
    // Time-code division: 25 frames of 40 ticks, so 1000 ticks per second.
    info = inspectMidiFile(midiFile(0, 1, 0xE728, {track({0x87, 0x68, 0xFF, 0x2F, 0x00})}));
    ASSERT_TRUE(info);
    // The delta 0x87 0x68 is 7 * 128 + 104 = 1000 ticks. With this kind of division the tempo
    // plays no part in the time.
    EXPECT_DOUBLE_EQ(info->totalSeconds(), 1.0);
    // Running status carried over a meta event.
    info =
        inspectMidiFile(midiFile(0, 1, 480, {track({0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x00, 0x83, 0x60, 60, 0})}));
    ASSERT_TRUE(info);
    // The last delta, 0x83 0x60, is 3 * 128 + 96 = 480 ticks; it counts only if the bytes 60, 0
    // are read as a note event under the earlier 0x90.
    EXPECT_EQ(info->totalTicks, 480u);
}

TEST(MidiFileInfo, RefusesFilesCutShortOrMalformed) {
    const Bytes endOnly = {0x00, 0xFF, 0x2F, 0x00};
    Bytes shortHeader = midiFile(0, 1, 480, {track(endOnly)});
    // Byte 7 is the low byte of the header length, after the four-byte mark and three zero bytes.
    shortHeader[7] = 5;  // header length 5
    Bytes truncated = midiFile(0, 1, 480, {track({0x00, 0x90, 60, 100, 0x60, 0x90, 60, 0, 0x00, 0xFF, 0x2F, 0x00})});
    // The chunk still declares 12 bytes but only 9 remain. The "event cut short" case differs:
    // there the chunk length is right and the event itself runs out.
    truncated.resize(truncated.size() - 3);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // A delta may take at most four bytes, so the five-byte one is refused although its value
    // would be readable. Running status needs an earlier channel event in the same track, which a
    // track starting with data byte 60 lacks.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'M', 'M', 'L', ' ', 'T', '1', '2', '0'}},
        {"header cut short", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1}},
        {"header length 5", shortHeader},
        {"format 3", midiFile(3, 1, 480, {track(endOnly)})},
        {"no tracks", midiFile(0, 0, 480, {})},
        {"division 0", midiFile(0, 1, 0, {track(endOnly)})},
        {"track cut short", truncated},
        {"fewer tracks than declared", midiFile(1, 2, 480, {track(endOnly)})},
        {"event cut short", midiFile(0, 1, 480, {track({0x00, 0x90, 60})})},
        {"delta cut short", midiFile(0, 1, 480, {track({0x00, 0x90, 60, 100, 0x81})})},
        {"delta of five bytes", midiFile(0, 1, 480, {track({0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00})})},
        {"running status at the start", midiFile(0, 1, 480, {track({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0x00})})},
        {"meta longer than its track", midiFile(0, 1, 480, {track({0x00, 0xFF, 0x01, 0x05, 'a'})})},
        {"system common byte", midiFile(0, 1, 480, {track({0x00, 0xF2, 0x00, 0x00})})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(inspectMidiFile(c.bytes));
    }
}

TEST(MidiFileInfo, RefusesEveryCutOfAWholeFile) {
    const Bytes file = midiFile(1, 2, 480,
                                {track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00}),
                                 track({0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00})});
    // The whole file must pass first; otherwise the refusals below would prove nothing about the
    // cuts.
    ASSERT_TRUE(inspectMidiFile(file));
    // The cut at 33 bytes falls exactly after the first track (14 + 8 + 11). All chunks present
    // are whole there, and only the declared count of two tracks shows the loss.
    for (std::size_t size = 0; size < file.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(inspectMidiFile(std::span(file).first(size)));
    }
}

}  // namespace
}  // namespace tone

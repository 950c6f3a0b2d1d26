// The fuzz targets' oracles must refuse what the programs must never write,
// or a broken promise would pass unseen: each case breaks one rule of an
// otherwise good file.

#include <gtest/gtest.h>

#include "fuzz/midi_file_check.h"
#include "fuzz/snd_file_check.h"
#include "tests/support/temp_folder.h"
#include "robustness_tune.h"

namespace tone::test {
namespace {

using fake::Bytes;
using fake::bytesOf;

// T120 O2 C4 as tonewright writes it, without the closing 0x1A.
const Bytes kMidi = {'M',  'T',  'h',  'd',  0,    0,    0,    6,
                     0,    0,    0,    1,    0x01, 0xE0,              // format 0, one track, 480 ticks
                     'M',  'T',  'r',  'k',  0,    0,    0,    0x1C,  // 8 + 20 bytes
                     0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08,  // 4/4
                     0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,        // tempo 120
                     0x00, 0x90, 0x3C, 0x7F,                          // C on
                     0x83, 0x00, 0x90, 0x3C, 0x00,                    // C off after 384 ticks
                     0x60, 0xFF, 0x2F, 0x00};                         // end of track 96 ticks later

// Takes the file by value, so the shared constant stays intact and calls can be nested to alter
// several bytes. `at` counts from zero and must lie inside the file, as the index is not checked.
Bytes changed(Bytes bytes, std::size_t at, std::uint8_t value) {
    bytes[at] = value;
    return bytes;
}

TEST(MidiFileCheck, AcceptsAGoodFileAndReadsItsNotes) {
    EXPECT_FALSE(fuzz::checkMidiFile(kMidi));
    // The off event's delta 0x83 0x00 is 3 x 128 + 0 = 384 ticks; the end of track, 0x60 = 96
    // ticks later, is the closing entry at 480 with note 0.
    EXPECT_EQ(fuzz::noteTimeline(kMidi),
              (std::vector<fuzz::TimedNote>{{0, 0x3C, true}, {384, 0x3C, false}, {480, 0, false}}));
    EXPECT_EQ(fuzz::tempoEvents(kMidi), (std::vector<std::uint32_t>{500000}));
}

TEST(MidiFileCheck, RefusesEachBrokenRule) {
    // Without the four bytes of the end event the track has 28 - 4 = 24 = 0x18 bytes; byte 21, the
    // low byte of its length, must agree, or the length rule would be broken too.
    Bytes withoutEnd(kMidi.begin(), kMidi.end() - 4);
    withoutEnd[21] = 0x18;
    Bytes trailing = kMidi;
    trailing.insert(trailing.end(), {0x00, 0x90});
    // Two more bytes: 28 + 2 = 30 = 0x1E.
    trailing[21] = 0x1E;
    // Bytes 41 and 42 are the delta of the note off, 43 its status and 44 its note. In the last
    // case four bytes of 0x83 run on into the 0x00 at 45, a delta of five bytes where MIDI files
    // allow four.
    const std::pair<const char*, Bytes> cases[] = {
        {"format 1", changed(kMidi, 9, 1)},
        {"track length one short", changed(kMidi, 21, 0x1B)},
        {"no end of track", withoutEnd},
        {"bytes after the end of track", trailing},
        {"velocity 64", changed(kMidi, 40, 0x40)},
        {"note off of another note", changed(kMidi, 44, 0x3D)},
        {"running status", changed(kMidi, 43, 0x3C)},
        {"delta of five bytes", changed(changed(changed(changed(kMidi, 41, 0x83), 42, 0x83), 43, 0x83), 44, 0x83)},
    };
    // A value returned here is a complaint. Only refusal is tested, not its reason, so each case
    // must stay good in every other respect.
    for (const auto& [what, file] : cases) EXPECT_TRUE(fuzz::checkMidiFile(file)) << what;
}

TEST(SndFileCheck, AcceptsAGoodFileAndReadsItsRecords) {
    const Bytes file(kTuneSnd.begin(), kTuneSnd.end() - 1);
    const auto records = fuzz::checkSndFile(file);
    // The fatal assertions keep the lines below from reading records that are not there.
    ASSERT_TRUE(records) << records.error();
    ASSERT_EQ(records->size(), 4u);
    EXPECT_EQ((*records)[0].tempo, 120);
    EXPECT_EQ((*records)[3].pitchCode, 0x26);
    EXPECT_EQ((*records)[3].k, 17);
}

TEST(SndFileCheck, RefusesEachBrokenRule) {
    const Bytes file(kTuneSnd.begin(), kTuneSnd.end() - 1);
    Bytes trailing = file;
    trailing.push_back(0x00);
    // The rest code goes into both byte 4 and its stream-1 copy at 18; changed alone, either would
    // break the rule that the copies agree.
    const std::pair<const char*, Bytes> cases[] = {
        {"divisor of another row", changed(file, 2, 0x05)},
        {"class byte of another row", changed(file, 14, 0x02)},
        {"stream-1 copy of another pitch", changed(file, 18, 0x27)},
        {"rest length of the other class", changed(file, 7, 0x03)},
        {"long note without its continuation", changed(file, 9, 0x30)},
        {"notation byte of no length", changed(file, 19, 0x14)},
        {"note with the rest code", changed(changed(file, 4, 0x56), 18, 0x56)},
        {"bytes after stream 1", trailing},
        {"stream 1 without end mark", Bytes(file.begin(), file.end() - 1)},
    };
    // The opposite sense to the MIDI check: a value here means the file was accepted.
    for (const auto& [what, broken] : cases) EXPECT_FALSE(fuzz::checkSndFile(broken)) << what;
}

}  // namespace
}  // namespace tone::test

#pragma once
// A Standard MIDI File of any maker, read whole into its notes, tempo
// changes, meters, track names and instruments. Formats 0, 1 and 2, any
// division (time code included), running status, a note on of velocity 0 as
// the note off, and a note of one key struck again before its note off.
// Every read goes through MidiReader, so nothing looks past the file; what
// the reader keeps grows with the file's size and nothing else (a 4 GB delta
// is a number, 65535 empty tracks are 65535 small records).

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace tone {

// A file that is no Standard MIDI File, or is cut where its chunks say it
// goes on. `offset` is the byte of the file where reading stopped.
struct MidiFileFault {
    std::string text;
    std::size_t offset = 0;
};

struct MidiNote {
    std::uint64_t on = 0;   // ticks from the start
    std::uint64_t off = 0;  // the note off, or the end of its track when it had none; after `on` or equal
    std::uint32_t track = 0;
    std::uint8_t channel = 0;  // 0 to 15; 9 is the drums' channel 10
    std::uint8_t key = 0;
    std::uint8_t velocity = 0;
};

struct MidiTempoChange {
    std::uint64_t tick = 0;
    std::uint32_t microsecondsPerQuarter = 0;  // 1 or more
};

struct MidiMeter {
    std::uint64_t tick = 0;
    int numerator = 4;
    int denominator = 4;  // a power of two
};

inline constexpr int kMidiChannels = 16;
inline constexpr int kDrumChannel = 9;  // channel 10 as people count

struct MidiTrackSummary {
    std::string name;  // the first track name event, as its bytes
    // The first program change on each channel, or -1.
    std::array<int, kMidiChannels> program{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::uint64_t endTick = 0;
};

struct MidiFile {
    int format = 0;
    // Ticks per quarter note; for a time-code division the ticks of half a
    // second, so that its notes read as at 120 quarter notes per minute.
    double ticksPerQuarter = 480;
    bool timeCode = false;
    int framesPerSecond = 0;  // time code only: 24, 25, 29 (29.97) or 30
    std::vector<MidiTrackSummary> tracks;
    // Ordered by their start, then by the order of their note on in the file.
    std::vector<MidiNote> notes;
    // Ordered by tick, those of one tick in the order of the file (the last
    // of them is the one in force). Time-code files have none.
    std::vector<MidiTempoChange> tempos;
    std::vector<MidiMeter> meters;  // ordered by tick
    // Format 2: only the first track (pattern) is read.
    bool laterPatternsLeftOut = false;
    std::uint64_t endTick = 0;  // the latest end of a track read
};

// Whole tracks are read; a track that stops between events without its end
// mark ends there.
std::expected<MidiFile, MidiFileFault> readMidiFile(std::span<const std::uint8_t> bytes);

}  // namespace tone

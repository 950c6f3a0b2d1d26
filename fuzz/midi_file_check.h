#pragma once
// The promise every MIDI file of both programs keeps, checked from the bytes
// alone: a format-0 file with one track at 480 ticks per quarter note, whose
// track length is what the chunk really holds, made only of tempo events and
// note on / note off pairs, and closed by its end-of-track event.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tone::fuzz {

// The first broken promise, or nothing. `file` is the file's bytes without
// the 0x1A that closing appends.
std::optional<std::string> checkMidiFile(std::span<const std::uint8_t> file);

// A note event at its absolute time.
struct TimedNote {
    std::uint32_t tick = 0;
    std::uint8_t note = 0;
    bool on = false;
    friend bool operator==(const TimedNote&, const TimedNote&) = default;
};

// What is heard, tempo aside: the note events of a file that checkMidiFile
// accepted, at their absolute ticks, and the tick of the end of track last
// (with note 0, off). Tempo events are left out, so two files whose tempo
// changes stand at other places still compare equal when their notes do.
std::vector<TimedNote> noteTimeline(std::span<const std::uint8_t> file);

// The tempo events of a file that checkMidiFile accepted, as microseconds
// per quarter note, in order.
std::vector<std::uint32_t> tempoEvents(std::span<const std::uint8_t> file);

}  // namespace tone::fuzz

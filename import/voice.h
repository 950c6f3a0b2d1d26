#pragma once
// The one voice that the handheld plays, out of the many of a MIDI file.
// The notes of a part (a track's notes on one channel) are candidates; the
// melody is the part with the most notes in the upper register, that is at
// or above the middle pitch of all the file's notes outside the drums (a
// tie goes to the part of the higher average pitch, then to the earlier
// part). Of the notes of one moment the voice keeps one: by default the
// highest (the "skyline": a lower note that starts while a higher one sounds
// on is left out), or the lowest, or the first to start.

#include <cstdint>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "smf/midi_file.h"

namespace tone::import {

enum class VoiceRule { Highest, Lowest, First };

// A part of the file: the notes of one track on one channel.
struct MidiPart {
    int track = 0;    // 0-based
    int channel = 0;  // 0-based; kDrumChannel is the drums
    int notes = 0;
    int upperNotes = 0;  // at or above the file's middle pitch
    int lowest = 127, highest = 0;
    double averageKey = 0;
    int program = -1;             // the first program change of the channel in the track
    std::string_view instrument;  // its General MIDI name; empty for the drums or without one
};

// Every part with notes, in the order of track and channel, and the middle
// pitch that counts as the upper register.
std::vector<MidiPart> partsOf(const MidiFile& file);

// The melody as the default chooses it: the index into `parts` (drums never),
// or nothing when no part outside the drums has notes.
std::optional<std::size_t> melodyPart(const std::vector<MidiPart>& parts);

// One sound of the voice, in steps of 1/192 of a whole note from the start.
struct VoiceNote {
    double on = 0;
    double off = 0;
    std::uint64_t onTick = 0;
    int key = 0;
};

// Reduces notes that start at the given (already quantized) onsets to one
// voice. `notes` are in the order of their onsets; notes of one onset give
// way to the rule's choice, and a note that starts while the kept one sounds
// on for more than half the new note's length gives way when the rule
// prefers the kept one. `dropped` counts the notes left out.
std::vector<VoiceNote> reduceToVoice(const std::vector<VoiceNote>& notes, VoiceRule rule, int& dropped);

}  // namespace tone::import

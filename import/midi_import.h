#pragma once
// A MIDI file of any maker made into MML text that tonewright converts and
// the handheld plays: one voice, in the handheld's range, on its tempo rows,
// its lengths and within the 2049 bytes of a stream; with what it changed.
// Bytes in, text and figures out: no file, no clock, no console.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "import/voice.h"
#include "smf/midi_file.h"
#include "snd/snd_format.h"

namespace tone::import {

// The finest grid, as a note value: 1/192 of a whole note, on which every
// length lies; a grid must divide it.
inline constexpr int kFinestGrid = 192;

struct ImportOptions {
    std::optional<int> track = std::nullopt;    // 1-based: only this track's notes
    std::optional<int> channel = std::nullopt;  // 1-based: only this channel's; 10 takes the drums
    VoiceRule voice = VoiceRule::Highest;
    std::optional<int> octaves = std::nullopt;  // the transposition; nothing: the fewest notes out of range
    // The grid of onsets as a note value (16 for 16ths, 12 for triplet
    // eighths; 192 keeps every onset as it is); nothing: found from the file.
    std::optional<int> grid = std::nullopt;
    int part = 0;                 // 0: the start of the tune that fits; N: the N-th part of that size
    std::string sourceName = {};  // named in the text's header
};

// Why a file gave no text. `offset` is the byte of the file where reading
// stopped, when the fault is in the file.
struct ImportFault {
    std::string text;
    std::optional<std::size_t> offset;
};

struct ImportWarning {
    enum class Kind {
        Pattern,     // format 2: only the first pattern
        Fold,        // notes folded by octaves into the range
        Cut,         // the tune did not fit: cut at a bar
        ShortNotes,  // notes too short for the shortest length left out
        LongNotes,   // notes longer than the longest length struck again
        TimeCode,    // a time-code file, read at 120 quarter notes per minute
    };
    Kind kind = Kind::Fold;
    std::string text;
};

// The handheld's lowest and highest notes (MIDI note numbers): C- and B of
// octaves 1 and 5, the pitch codes that a note record of an SND file holds.
inline constexpr int kLowestKey = snd::kLowestPitchCode + snd::kPitchOffset;
inline constexpr int kHighestKey = snd::kHighestPitchCode + snd::kPitchOffset;

struct ImportFigures {
    int notesInFile = 0;
    int notesOfVoice = 0;       // the notes of the chosen track or channel
    int notesKept = 0;          // notes of the text
    int notesDropped = 0;       // of the voice's notes: under another at one moment, or too short
    int octaves = 0;            // the whole tune moved by
    int folded = 0;             // notes moved further, by octaves, into the range
    int tempoChanges = 0;       // tempo rows written
    int grid = 0;               // the grid as a note value (16: 16ths)
    bool gridFound = false;     // the onsets lay on it as they were
    double largestShiftMs = 0;  // the largest change of an onset, at the file's tempo
    double shareOnGrid = 1;     // onsets kept within one grid step of the file's
    int part = 1;
    int parts = 1;              // of the whole tune, as far as counted
    std::optional<int> cutBar;  // the last bar (1-based) of the text, when the tune goes on
    double cutSeconds = 0;      // where the tune was cut, in the file's time
    std::string voice;          // "track 2 \"Lead\", channel 1" and the rule
};

struct ImportResult {
    std::string mml;  // CR LF lines, ASCII
    ImportFigures figures;
    std::vector<ImportWarning> warnings;
};

std::expected<ImportResult, ImportFault> importMidi(std::span<const std::uint8_t> bytes, const ImportOptions& options);

// What --list shows of a file.
struct MidiListing {
    int format = 0;
    double ticksPerQuarter = 0;
    bool timeCode = false;
    std::vector<std::string> trackNames;
    std::vector<MidiPart> parts;
    std::optional<std::size_t> melody;  // the part the default takes
};

std::expected<MidiListing, ImportFault> listMidi(std::span<const std::uint8_t> bytes);

}  // namespace tone::import

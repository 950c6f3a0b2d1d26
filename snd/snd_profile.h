#pragma once
// What an SND file holds, counted: the bytes of each stream against their
// capacity, the records by kind, the tempo classes in use, the pitch range,
// and how long the handheld plays it. The handheld times a tune by stream 0:
// each unit lasts the tempo record's divisor in 1/64 s.

#include <array>
#include <cstddef>
#include <expected>

#include "common/error.h"
#include "snd/snd_streams.h"

namespace tone {

// Before its first tempo record a tune plays as row 120 of class 0
// (divisor 4), the speed that the MIDI file's missing tempo also means.
inline constexpr std::uint8_t kDivisorBeforeAnyRow = 4;

struct SndProfile {
    std::array<std::size_t, 2> streamBytes{};  // end marks included
    int records = 0;                           // tempo changes, notes and rests
    int notes = 0;
    int rests = 0;
    int tempoChanges = 0;
    std::array<bool, 2> classUsed{};  // by the notes and rests
    int lowestNote = 0;               // MIDI note numbers; 0 without notes
    int highestNote = 0;
    long long units = 0;            // the notes' and rests' units, summed
    double handheldSeconds = 0;     // the units, each at its row's divisor / 64 s
    double longestUnitSeconds = 0;  // of the rows in use (and of the start)
};

// A System error never; an Snd error if a record is not one the conversion
// accepts (after a successful conversion there is none). The streams may be
// those loaded from a file or those the encoder has just built.
std::expected<SndProfile, Error> profileSnd(SndStreams streams);

// Whole percent of a stream's capacity, rounded down.
int percentFull(std::size_t streamBytes);
// A stream at 90 % of its capacity or more.
bool nearlyFull(std::size_t streamBytes);

}  // namespace tone

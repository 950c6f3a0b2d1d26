#pragma once
// The written lengths that an imported sound takes. Time is counted in
// steps of 1/192 of a whole note, the finest grid on which all 20 lengths
// lie (a 48th is 4 steps, a double-dotted 16th 21). The handheld plays a
// length as whole units of its tempo class (a 32nd in class 0, a triplet
// 16th in class 1), so of the lengths that could stand for a time the one
// chosen is that whose units come nearest the time's; then the one nearest
// in written length, then the plainer (no dot, no triplet).

#include <array>
#include <cstdint>
#include <vector>

#include "common/note_lengths.h"
#include "snd/code_tables.h"

namespace tone::import {

inline constexpr int kStepsPerWholeNote = 192;

// The 20 lengths in steps.
inline constexpr std::array<int, kLengthCount> kLengthSteps = {4,  6,  8,  12, 16, 18,  21,  24,  32,  36,
                                                               42, 48, 72, 84, 96, 144, 168, 192, 288, 336};
inline constexpr int kShortestSteps = kLengthSteps.front();
inline constexpr int kLongestSteps = kLengthSteps.back();
inline constexpr int kWholeNote = 17;  // the length index of a whole note

// Units of one length index in a tempo class.
constexpr int unitsOf(int tempoClass, int k) { return playUnits(noteLengthCodes[tempoClass][k]); }
// A time in steps as the handheld's units of a class, unrounded.
constexpr double unitsIn(int tempoClass, double steps) {
    return steps * kUnitsPerWholeNote[tempoClass] / kStepsPerWholeNote;
}

// The length of one note: the length index whose units come nearest
// `units` without playing longer than `mostUnits`, then the nearest to
// `steps` as written.
int noteLength(int tempoClass, double units, double steps, int mostUnits);
// The units that the handheld gives a time: rounded, halves down, at least 1.
int slotUnits(int tempoClass, double steps);

// The rests that fill `steps`: none when its units round to nothing, else
// the fewest records of the nearest units, in order, longest first; at most
// `most` of them.
class RestFit {
public:
    RestFit();
    void append(int tempoClass, int steps, std::vector<int>& lengths, std::size_t most);

private:
    struct Choice {
        std::array<std::int8_t, 3> k{-1, -1, -1};
        bool known = false;
    };
    static constexpr int kTableSteps = 2 * kStepsPerWholeNote;  // rests up to two whole notes are looked up
    const Choice& choose(int tempoClass, int steps);

    std::array<std::array<Choice, kTableSteps + 1>, kTempoClassCount> chosen_{};
};

}  // namespace tone::import

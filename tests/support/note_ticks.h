#pragma once
// What the tests expect of each length in MIDI ticks, at 1920 ticks per
// whole note, written out by hand.

#include <array>

#include "common/note_lengths.h"

namespace tone::test {

inline constexpr std::array<int, kLengthCount> lengthTicks = {
    40, 60, 80, 120, 160, 180, 210, 240, 320, 360, 420, 480, 720, 840, 960, 1440, 1680, 1920, 2880, 3360,
};

}  // namespace tone::test

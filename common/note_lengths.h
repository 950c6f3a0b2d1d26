#pragma once
// The 20 note lengths that both programs know, from a 48th note to a
// double-dotted whole note. The length index k into these tables is the one
// length vocabulary of the MML text, the SND file and the MIDI track.

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

namespace tone {

inline constexpr int kLengthCount = 20;

// Lengths in whole notes, as single-precision values. A length from the text
// is found here by an exact comparison of singles, so the entries are given
// by their bit patterns: 1/48, 1/24, 1/12 and 1/6 are the singles nearest
// those fractions.
inline constexpr std::array<float, kLengthCount> noteLengthTable = {
    std::bit_cast<float>(0x3CAAAAABu),  //  0: 1/48
    std::bit_cast<float>(0x3D000000u),  //  1: 1/32
    std::bit_cast<float>(0x3D2AAAABu),  //  2: 1/24
    std::bit_cast<float>(0x3D800000u),  //  3: 1/16
    std::bit_cast<float>(0x3DAAAAABu),  //  4: 1/12
    std::bit_cast<float>(0x3DC00000u),  //  5: 3/32
    std::bit_cast<float>(0x3DE00000u),  //  6: 7/64
    std::bit_cast<float>(0x3E000000u),  //  7: 1/8
    std::bit_cast<float>(0x3E2AAAABu),  //  8: 1/6
    std::bit_cast<float>(0x3E400000u),  //  9: 3/16
    std::bit_cast<float>(0x3E600000u),  // 10: 7/32
    std::bit_cast<float>(0x3E800000u),  // 11: 1/4
    std::bit_cast<float>(0x3EC00000u),  // 12: 3/8
    std::bit_cast<float>(0x3EE00000u),  // 13: 7/16
    std::bit_cast<float>(0x3F000000u),  // 14: 1/2
    std::bit_cast<float>(0x3F400000u),  // 15: 3/4
    std::bit_cast<float>(0x3F600000u),  // 16: 7/8
    std::bit_cast<float>(0x3F800000u),  // 17: 1
    std::bit_cast<float>(0x3FC00000u),  // 18: 3/2
    std::bit_cast<float>(0x3FE00000u),  // 19: 7/4
};

// Each length as MML writes it.
inline constexpr std::array<std::string_view, kLengthCount> lengthNames = {
    "48",  "32", "24", "16",  "12", "16.", "16..", "8", "6",  "8.",
    "8..", "4",  "4.", "4..", "2",  "2.",  "2..",  "1", "1.", "1..",
};

}  // namespace tone

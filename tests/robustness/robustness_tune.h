#pragma once
// The small tune that the robustness tests convert, in both directions.

#include <cstdint>
#include <vector>

namespace tone::test {

// T120 O2 C4 R8 C1: a tempo record, a note, a rest and a long note.
inline const std::vector<std::uint8_t> kTuneMml = {'T', '1', '2', '0', ' ', 'O', '2', ' ',  'C',
                                                   '4', ' ', 'R', '8', ' ', 'C', '1', '\r', '\n'};

// What tonewright writes for it.
inline const std::vector<std::uint8_t> kTuneSnd = {
    0x07, 0x00, 0x04, 0x00, 0x26, 0x38, 0x56, 0x04, 0x26, 0x40, 0x26, 0x30, 0xFF, 0xFF,  // stream 0
    0x00, 0x00, 0x78, 0x00, 0x26, 0x0A, 0x56, 0x6A, 0x26, 0x11, 0xFF, 0xFF,              // stream 1
    0x1A};

// What toneback writes for kTuneSnd.
inline const std::vector<std::uint8_t> kTuneBackMml = {'T',  '1',  '2', '0', ' ', 'X', '0', '\r', '\n', 'O',  '2',
                                                       '\r', '\n', 'C', '4', 'R', '8', 'C', '1',  '\r', '\n', 0x1A};

}  // namespace tone::test

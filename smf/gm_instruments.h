#pragma once
// The names of the 128 instruments of General MIDI, the sound set every MIDI
// file assumes for its program changes on any channel but the drums'.

#include <string_view>

namespace tone {

// The instrument of a program change's number (0 to 127, one below the number
// people count from 1); empty for any other number.
std::string_view gmInstrumentName(int program);

}  // namespace tone

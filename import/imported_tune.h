#pragma once
// The imported tune between fitting and text: tempo rows, notes and rests in
// the order the handheld plays them, each with its length index and the bar
// of the file in which it begins.

#include <cstdint>
#include <string>
#include <vector>

namespace tone::import {

struct TuneElement {
    enum class Kind : std::uint8_t { Tempo, Note, Rest };
    Kind kind = Kind::Rest;
    std::uint8_t k = 0;      // Note, Rest: the length index
    std::uint8_t value = 0;  // Tempo: the row; Note: the MIDI note number
    std::int64_t bar = 0;    // 0-based bar of the file
    double at = 0;           // where it begins in the file, in steps of 1/192 whole note
};

// The text of a part of the tune: the header comment lines (without their
// ";"), then one line for each bar, CR LF, ASCII.
std::string importedText(const std::vector<std::string>& header, const std::vector<TuneElement>& elements);

}  // namespace tone::import

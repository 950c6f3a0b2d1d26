#pragma once
// The Standard MIDI File of a conversion: format 0, one track, 480 ticks per
// quarter note, a 4/4 time signature and then the builder's events.

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "common/error.h"
#include "smf/smf_format.h"

namespace tone {

class SmfWriter {
public:
    // "MThd", length 6, format 0, one track, division 480.
    static constexpr std::array<std::uint8_t, 14> kHeader = {'M',
                                                             'T',
                                                             'h',
                                                             'd',
                                                             0x00,
                                                             0x00,
                                                             0x00,
                                                             0x06,
                                                             0x00,
                                                             0x00,
                                                             0x00,
                                                             0x01,
                                                             static_cast<std::uint8_t>(smf::kTicksPerQuarter >> 8),
                                                             static_cast<std::uint8_t>(smf::kTicksPerQuarter & 0xFF)};
    static constexpr std::array<std::uint8_t, 4> kTrackMark = {'M', 'T', 'r', 'k'};
    // At delta 0: 4/4, 36 MIDI clocks per click (0x24), 8 thirty-seconds per quarter.
    static constexpr std::array<std::uint8_t, 8> kTimeSignature = {0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08};
    static constexpr int kPrefixSize = 30;  // header, mark, length, time signature

    // The file's bytes without the closing 0x1A.
    static std::vector<std::uint8_t> fileBytes(std::span<const std::uint8_t> trackBytes);
};

static_assert(SmfWriter::kHeader.size() + SmfWriter::kTrackMark.size() + 4 + SmfWriter::kTimeSignature.size() ==
              SmfWriter::kPrefixSize);

}  // namespace tone

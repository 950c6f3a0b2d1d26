#pragma once
// Builds the SND file of one conversion in memory: the two streams of the
// format, each record's bytes copied from the code tables. Nothing reaches
// the disk until the scan has finished and the shell writes fileBytes().

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

#include "common/error.h"
#include "snd/snd_format.h"

namespace tone {

class SndEncoder {
public:
    // Each add appends to stream 0 first, then to stream 1. It returns false,
    // and appends nothing, when the record would not leave the two bytes of
    // the end mark free in either stream (1023 short notes fit, the 1024th
    // does not). addTempo also refuses a tempo with no table row within 639
    // of it (1280 and above); the scanner never passes one.
    [[nodiscard]] bool addTempo(int quarterNotesPerMinute);
    [[nodiscard]] bool addNote(int noteNumber, int k);
    [[nodiscard]] bool addRest(int k);
    // FF FF at the end of each stream; the adds keep room for it.
    void addEnd();

    std::span<const std::uint8_t> stream0() const { return {stream0_.data(), count0_}; }
    std::span<const std::uint8_t> stream1() const { return {stream1_.data(), count1_}; }
    // 0 or 1: the class of the latest tempo row, class 0 before any.
    int tempoClass() const { return tempoClass_; }

    // Stream 0 then stream 1, as the file holds them, without the closing 0x1A.
    std::vector<std::uint8_t> fileBytes() const;

private:
    bool fits(std::size_t bytes0, std::size_t bytes1) const;
    void put0(std::uint8_t first, std::uint8_t second);
    void put1(std::uint8_t first, std::uint8_t second);

    std::array<std::uint8_t, snd::kStreamCapacity> stream0_;
    std::array<std::uint8_t, snd::kStreamCapacity> stream1_;
    std::size_t count0_ = 0;
    std::size_t count1_ = 0;
    int tempoClass_ = 0;
};

}  // namespace tone

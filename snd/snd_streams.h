#pragma once
// The two streams of an SND file, end marks included, wherever they are
// held: loaded from a file by SndReader or just built by SndEncoder. The
// record walk and everything that walks the records read them through this
// view, so a tune that was built is walked without writing and reloading it.

#include <cstdint>
#include <span>

#include "snd/snd_encoder.h"
#include "snd/snd_reader.h"

namespace tone {

struct SndStreams {
    std::span<const std::uint8_t> stream0;
    std::span<const std::uint8_t> stream1;

    SndStreams(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second)
        : stream0(first), stream1(second) {}
    // Views, not copies: the reader or the encoder must outlive them.
    SndStreams(const SndReader& loaded) : SndStreams(loaded.stream0(), loaded.stream1()) {}
    SndStreams(const SndEncoder& built) : SndStreams(built.stream0(), built.stream1()) {}
};

}  // namespace tone

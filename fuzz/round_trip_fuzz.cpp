// Valid tunes, built from the input's bytes, through tonewright, toneback
// and tonewright again.

#include <cstddef>
#include <cstdint>

#include "fuzz/broken_promise.h"
#include "fuzz/round_trip_promises.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tone::fuzz::abortIfBroken(tone::fuzz::checkRoundTripPromises({data, size}));
    return 0;
}

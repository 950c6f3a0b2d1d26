// toneback on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "fuzz/broken_promise.h"
#include "fuzz/snd_promises.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tone::fuzz::abortIfBroken(tone::fuzz::checkSndPromises({data, size}));
    // 0 lets libFuzzer keep the input in its corpus; broken promises surface through
    // abortIfBroken.
    return 0;
}

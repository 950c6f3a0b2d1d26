// tonekit import on arbitrary bytes.

#include <cstddef>
#include <cstdint>

#include "fuzz/broken_promise.h"
#include "fuzz/import_promises.h"

// A broken promise aborts inside the call, so the return is reached only when none was found.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tone::fuzz::abortIfBroken(tone::fuzz::checkImportPromises({data, size}));
    return 0;
}

// The language server on arbitrary bytes of standard input.

#include <cstddef>
#include <cstdint>

#include "fuzz/broken_promise.h"
#include "fuzz/lsp_promises.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tone::fuzz::abortIfBroken(tone::fuzz::checkLspPromises({data, size}));
    return 0;
}

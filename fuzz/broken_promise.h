#pragma once
// How a fuzz target reports a broken promise: libFuzzer saves the input and
// stops when the process aborts, just as for a crash.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace tone::fuzz {

inline void abortIfBroken(const std::optional<std::string>& broken) {
    if (!broken) return;
    std::fprintf(stderr, "\nbroken promise: %s\n", broken->c_str());
    std::abort();
}

}  // namespace tone::fuzz

#pragma once
// One file of a batch at a time. The steps report their own failures; one
// that fails outright instead (memory exhausted, by a file far beyond any
// tune) is reported for its file, with status 2, and the batch goes on.

#include <exception>
#include <new>
#include <string>

#include "shell/exit_status.h"
#include "tonekit/console.h"

namespace tone::kit {

// `one(path)` returns the file's exit status.
template <typename One>
int runOneFile(const std::string& path, One&& one) {
    try {
        return one(path);
    } catch (const std::bad_alloc&) {
        printError(path, "cannot be processed: out of memory");
    } catch (const std::exception& failure) {
        printError(path, std::string("cannot be processed: ") + failure.what());
    }
    return kExitRuntimeFailure;
}

}  // namespace tone::kit

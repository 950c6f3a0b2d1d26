#pragma once
// tonekit run as a built program, in a folder of the test's own, with its
// standard input empty (or given) and its two output streams kept.

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tone::fake {

struct TonekitRun {
    int status = -1;  // the exit status, -1 if it did not exit
    std::string out;
    std::string err;
    double peakMegabytes = 0;  // the child's peak resident memory
};

// Where tonekit's standard output goes: a file the test reads back, a full
// disk (/dev/full), a pipe whose reader has gone before the first line (as
// `| head -c0` leaves it), or the file that standard error goes to as well
// (as `2>&1` does: `out` then holds both streams in the order written).
enum class StandardOutput { File, FullDisk, GoneReader, WithErrors };

// A run that has not ended after two minutes is killed and has status -1.
// A limit on its address space (prlimit --as) makes a large allocation fail.
TonekitRun runTonekit(const TempFolder& folder, std::vector<std::string> arguments,
                      StandardOutput out = StandardOutput::File, std::size_t addressSpaceMegabytes = 0);

// The same with `input` on its standard input.
TonekitRun runTonekitOn(const TempFolder& folder, const std::string& input, std::vector<std::string> arguments);

}  // namespace tone::fake

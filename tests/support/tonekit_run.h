#pragma once
// tonekit run as a built program, in a folder of the test's own, with its
// standard input empty and its two output streams kept.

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

TonekitRun runTonekit(const TempFolder& folder, std::vector<std::string> arguments);

}  // namespace tone::fake

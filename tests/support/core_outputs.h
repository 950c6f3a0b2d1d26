#pragma once
// The files a program must write for a source: what the conversion cores
// make of it, each output with the 0x1A that closing adds. A source that the
// cores refuse fails the test that asked.

#include <string_view>

#include "tests/support/temp_folder.h"

namespace tone::fake {

struct CoreOutputs {
    Bytes first;  // the SND file of MML text, the MML file of an SND file
    Bytes midi;
};

CoreOutputs outputsOfMml(std::string_view text);
CoreOutputs outputsOfSnd(const Bytes& file);

}  // namespace tone::fake

#pragma once
// FluidSynth and the ALSA library write their complaints to standard error
// (a missing sound card, a driver that cannot connect). The programs report
// a failure once, in their own words, so both are silenced for the process.

#include "platform/fluidsynth/fluidsynth_library.h"

namespace tone {

// Safe to call any number of times, from any thread.
void silenceSoundLibraryLogs(const FluidSynthLibrary& fluid);

}  // namespace tone

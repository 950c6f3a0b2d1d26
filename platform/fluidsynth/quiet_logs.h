#pragma once
// FluidSynth and the ALSA library write their complaints to standard error
// (a missing sound card, a driver that cannot connect). The programs report
// failures by their result codes alone, so both are silenced for the process.

namespace tone {

// Safe to call any number of times, from any thread.
void silenceSoundLibraryLogs();

}  // namespace tone

#pragma once
// The whole run of each desktop program after start-up: choose the source,
// convert it, offer to play the new MIDI file, end. Each call returns when
// the run is over; the program then ends with the status returned.

#include "common/file_output.h"
#include "platform/desktop.h"

namespace tone {

// Exit statuses of a run: the program ended normally (also after the cancel
// box or "No"), after an error report of the MML or SND text, or after a
// run-time failure of the file system.
inline constexpr int kExitNormal = 0;
inline constexpr int kExitSourceError = 1;
inline constexpr int kExitRuntimeFailure = 2;

// tonewright: MML in, SND and MIDI out.
int runTonewright(Platform& platform, FileSystem& fileSystem = systemFileSystem());
// toneback: SND in, MML and MIDI out.
int runToneback(Platform& platform, FileSystem& fileSystem = systemFileSystem());

}  // namespace tone

#pragma once
// The whole run of each desktop program after start-up: choose the source,
// convert it, offer to play the new MIDI file, end. Each call returns when
// the run is over; the program then ends with the status returned
// (shell/exit_status.h).

#include <string>

#include "output/file_output.h"
#include "platform/desktop.h"
#include "shell/exit_status.h"

namespace tone {

// tonewright: MML in, SND and MIDI out.
int runTonewright(Platform& platform, FileSystem& fileSystem = systemFileSystem());
// toneback: SND in, MML and MIDI out.
int runToneback(Platform& platform, FileSystem& fileSystem = systemFileSystem());

// The same runs on a source named at start-up (from a file manager, or on
// the command line): no open-file dialog, the rest as above. A relative
// path is taken from the current folder and shown in full.
int runTonewright(Platform& platform, std::string sourcePath, FileSystem& fileSystem = systemFileSystem());
int runToneback(Platform& platform, std::string sourcePath, FileSystem& fileSystem = systemFileSystem());

}  // namespace tone

#pragma once
// The end of a run whose outputs are written: the question whether the new
// MIDI file is to be played, the playback with its two retry boxes, and the
// last box. Returns when the run is over.

#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace tone {

// The media commands, exactly: the path unquoted between the command word and
// " wait", so that a command returns only when it has completed.
std::string mciOpenCommand(std::string_view midiPath);
std::string mciPlayCommand(std::string_view midiPath);

// Asks, and plays the file if the answer is Yes. "No" ends the run at once,
// without the last box.
void offerPlayback(Platform& platform, const std::string& midiPath);

// Opens and plays the file, asking after each failed command whether to try
// again; then clears the status line. Only a result code of 0 counts as
// success; the number itself is never shown.
void playWithRetries(Platform& platform, const std::string& midiPath);

}  // namespace tone

// Playing on Windows goes through MCI's sequencer; rendering into a WAV file
// is not available there (unavailable_win32.cpp).
#include <io.h>

#include <cstdio>

#include "common/error.h"
#include "platform/win32/console_player.h"
#include "shell/exit_status.h"
#include "tonekit/console.h"
#include "tonekit/playback.h"

namespace tone::kit {

int playMidi(const std::string& path, const std::string& shownName) {
    const std::string& name = shownName.empty() ? path : shownName;
    ProgressLine line(name, ::_isatty(::_fileno(stderr)) != 0);
    const auto progress = [&line](double elapsed, double total) { line.show(elapsed, total); };
    const win32::PlayResult played = win32::playOnConsole(path, progress);
    line.finish();
    if (played.error == 0) return kExitNormal;
    printLine(stderr, name + ": cannot play: " + played.reason);
    return kExitRuntimeFailure;
}

// MCI's sequencer always sounds.
std::string renderedPlaybackFile() { return {}; }

}  // namespace tone::kit

#include "tonekit/playback.h"

#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "common/error.h"
#include "platform/fluidsynth/midi_playback.h"
#include "platform/fluidsynth/playback_options.h"
#include "shell/exit_status.h"
#include "tonekit/console.h"

namespace tone::kit {

int playMidi(const std::string& path, const std::string& shownName) {
    const std::string& name = shownName.empty() ? path : shownName;
    ProgressLine line(name, ::isatty(STDERR_FILENO) == 1);
    const auto progress = [&line](double elapsed, double total) { line.show(elapsed, total); };
    std::string cause;
    const unsigned result = playMidiFile(path, PlaybackOptions::fromEnvironment(), progress, &cause);
    line.finish();
    if (result == 0) return kExitNormal;
    printLine(stderr, name + ": cannot play: " + cause);
    return kExitRuntimeFailure;
}

int renderMidi(const std::string& path, const std::string& wavPath, const std::string& shownName) {
    const std::string& shown = shownName.empty() ? path : shownName;
    // The file renderer writes the WAV file as every output is written: whole
    // or not at all, keeping a replaced file's permissions.
    PlaybackOptions options = PlaybackOptions::fromEnvironment();
    options.audioDriver = "file";
    options.outputFile = wavPath;
    std::string cause;
    const unsigned result = playMidiFile(path, options, [](double, double) {}, &cause);
    if (result == 0) return kExitNormal;
    printLine(stderr, shown + ": cannot render: " + cause);
    return kExitRuntimeFailure;
}

std::string renderedPlaybackFile() { return PlaybackOptions::fromEnvironment().renderedFile(); }

}  // namespace tone::kit

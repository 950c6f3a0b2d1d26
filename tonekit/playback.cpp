#include "tonekit/playback.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "platform/fluidsynth/midi_playback.h"
#include "platform/fluidsynth/playback_error.h"
#include "platform/fluidsynth/playback_options.h"
#include "shell/exit_status.h"
#include "tonekit/console.h"

namespace tone::kit {

namespace {

std::string_view playbackReason(unsigned result) {
    switch (static_cast<PlaybackError>(result)) {
        case PlaybackError::None: return "";
        case PlaybackError::UnknownCommand: return "the player refused the command";
        case PlaybackError::NotMidiFile: return "not a complete Standard MIDI File";
        case PlaybackError::NoSoundFont: return "no SoundFont could be loaded (TONE_SOUNDFONT names one)";
        case PlaybackError::NoAudioOutput: return "no audio output could be opened (TONE_AUDIO_DRIVER names one)";
        case PlaybackError::SynthFailed: return "the synthesizer could not be started";
    }
    return "playback failed";
}

std::string clockText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

int playMidi(const std::string& path) {
    const bool onTerminal = ::isatty(STDERR_FILENO) == 1;
    std::string shown;
    const auto progress = [&](double elapsed, double total) {
        if (!onTerminal) return;
        std::string line = "\r" + path + "  " + clockText(elapsed) + " / " + clockText(total);
        if (line == shown) return;
        shown = std::move(line);
        std::fputs(shown.c_str(), stderr);
        std::fflush(stderr);
    };
    const unsigned result = playMidiFile(path, PlaybackOptions::fromEnvironment(), progress);
    if (!shown.empty()) std::fputc('\n', stderr);
    if (result == 0) return kExitNormal;
    printLine(stderr, path + ": cannot play: " + std::string(playbackReason(result)));
    return kExitRuntimeFailure;
}

}  // namespace tone::kit

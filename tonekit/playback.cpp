#include "tonekit/playback.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "common/error.h"
#include "platform/fluidsynth/midi_playback.h"
#include "platform/fluidsynth/playback_error.h"
#include "platform/fluidsynth/playback_options.h"
#include "shell/exit_status.h"
#include "tonekit/console.h"

namespace tone::kit {

namespace {

}  // namespace

std::string_view playbackReason(unsigned result) {
    switch (static_cast<PlaybackError>(result)) {
        case PlaybackError::None: return "";
        case PlaybackError::UnknownCommand: return "the player refused the command";
        case PlaybackError::NotMidiFile: return "not a complete Standard MIDI File";
        case PlaybackError::NoSoundFont: return "no SoundFont could be loaded (TONE_SOUNDFONT names one)";
        case PlaybackError::NoAudioOutput: return "no audio output could be opened (TONE_AUDIO_DRIVER names one)";
        case PlaybackError::SynthFailed: return "the synthesizer could not be started";
        case PlaybackError::TooLong: return "longer than any tune of these programs (48 hours)";
        case PlaybackError::WavIsMidiFile: return "the WAV file (TONE_AUDIO_FILE) would replace the MIDI file";
        case PlaybackError::DiskFull: return "the disk is full: the WAV file could not be written";
        case PlaybackError::WavNotWritten: return "the WAV file could not be written";
    }
    return "playback failed";
}

namespace {

std::string clockText(double seconds) {
    const long whole = std::lround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

}  // namespace

int playMidi(const std::string& path, const std::string& shownName) {
    const std::string& name = shownName.empty() ? path : shownName;
    const bool onTerminal = ::isatty(STDERR_FILENO) == 1;
    std::string shown;
    const auto progress = [&](double elapsed, double total) {
        if (!onTerminal) return;
        std::string line = "\r" + displayPath(name) + "  " + clockText(elapsed) + " / " + clockText(total);
        if (line == shown) return;
        shown = std::move(line);
        std::fputs(shown.c_str(), stderr);
        std::fflush(stderr);
    };
    const unsigned result = playMidiFile(path, PlaybackOptions::fromEnvironment(), progress);
    if (!shown.empty()) std::fputc('\n', stderr);
    if (result == 0) return kExitNormal;
    printLine(stderr, name + ": cannot play: " + std::string(playbackReason(result)));
    return kExitRuntimeFailure;
}

int renderMidi(const std::string& path, const std::string& wavPath, const std::string& shownName) {
    const std::string& shown = shownName.empty() ? path : shownName;
    // The file renderer writes the WAV file as every output is written: whole
    // or not at all, keeping a replaced file's permissions.
    PlaybackOptions options = PlaybackOptions::fromEnvironment();
    options.audioDriver = "file";
    options.outputFile = wavPath;
    const unsigned result = playMidiFile(path, options, [](double, double) {});
    if (result == 0) return kExitNormal;
    printLine(stderr, shown + ": cannot render: " + std::string(playbackReason(result)));
    return kExitRuntimeFailure;
}

}  // namespace tone::kit

#include "tonekit/playback.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string_view>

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
        std::string line = "\r" + name + "  " + clockText(elapsed) + " / " + clockText(total);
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
    // Rendered beside the target under a name of its own, then renamed.
    std::string temporary = wavPath + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        printLine(stderr, wavPath + ": cannot create the output: " + std::strerror(errno));
        return kExitRuntimeFailure;
    }
    ::close(descriptor);
    PlaybackOptions options = PlaybackOptions::fromEnvironment();
    options.audioDriver = "file";
    options.outputFile = temporary;
    const unsigned result = playMidiFile(path, options, [](double, double) {});
    if (result != 0) {
        std::remove(temporary.c_str());
        printLine(stderr, shown + ": cannot render: " + std::string(playbackReason(result)));
        return kExitRuntimeFailure;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temporary.c_str(), 0666 & ~mask);
    if (std::rename(temporary.c_str(), wavPath.c_str()) != 0) {
        const int error = errno;
        std::remove(temporary.c_str());
        printLine(stderr, wavPath + ": cannot save the output: " + std::strerror(error));
        return kExitRuntimeFailure;
    }
    return kExitNormal;
}

}  // namespace tone::kit

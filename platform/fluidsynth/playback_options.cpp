/*
 * Reads the playback settings from the environment and derives from them which WAV file, if any,
 * playback writes.
 */
#include "platform/fluidsynth/playback_options.h"

#include <cstdlib>

namespace tone {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // A std::string must not be built from null, so an unset variable reads like an empty one.
    return value ? value : "";
}

}  // namespace

std::string PlaybackOptions::renderedFile() const {
    if (audioDriver != "file") return {};
    return outputFile.empty() ? "fluidsynth.wav" : outputFile;
}

PlaybackOptions PlaybackOptions::fromEnvironment() {
    return {environment("TONE_AUDIO_DRIVER"), environment("TONE_AUDIO_FILE"), environment("TONE_SOUNDFONT")};
}

}  // namespace tone

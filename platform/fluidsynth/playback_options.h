#pragma once
// Where the playback goes and what it sounds with. The programs take no
// settings of their own; these come from the environment so that a machine
// without a sound card, or a test, can send the sound to a WAV file instead.

#include <string>

namespace tone {

struct PlaybackOptions {
    // A FluidSynth audio driver name ("pulseaudio", "alsa", ...), or "file"
    // for rendering into outputFile as fast as the machine allows. Empty:
    // FluidSynth's default driver, then the other real-time drivers in turn.
    std::string audioDriver;
    // The WAV file of the "file" driver; empty leaves FluidSynth's default.
    std::string outputFile;
    // A SoundFont to use instead of searching the standard locations.
    std::string soundFont;

    // The WAV file that playback writes: outputFile, or FluidSynth's own
    // default name, with the "file" driver; empty for a real-time driver.
    std::string renderedFile() const;

    // TONE_AUDIO_DRIVER, TONE_AUDIO_FILE and TONE_SOUNDFONT; unset ones stay empty.
    static PlaybackOptions fromEnvironment();
};

}  // namespace tone

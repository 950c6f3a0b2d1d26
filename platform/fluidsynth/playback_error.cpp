#include "platform/fluidsynth/playback_error.h"

namespace tone {

std::string_view playbackErrorText(PlaybackError error) {
    switch (error) {
        case PlaybackError::None: return "";
        case PlaybackError::UnknownCommand: return "the player refused the command";
        case PlaybackError::NotMidiFile: return "not a complete Standard MIDI File";
        case PlaybackError::NoSoundFont: return "no SoundFont could be loaded (TONE_SOUNDFONT names one)";
        case PlaybackError::NoAudioOutput: return "no audio output could be opened (TONE_AUDIO_DRIVER names one)";
        case PlaybackError::SynthFailed: return "the synthesizer could not be started";
        case PlaybackError::NoLibrary: return "the FluidSynth library could not be loaded";
        case PlaybackError::NotBuilt: return "playback was not built into this program";
    }
    return "playback failed";
}

}  // namespace tone

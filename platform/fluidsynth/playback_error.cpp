/*
 * Turns each playback result code into a fixed phrase, which MidiPlayer::endWith copies into its
 * failure cause and may extend with a detail in parentheses.
 */
#include "platform/fluidsynth/playback_error.h"

namespace tone {

// The views point at string literals, so they stay valid for the whole run.
std::string_view playbackErrorText(PlaybackError error) {
    switch (error) {
        // Being empty, this clears the cause left by an earlier failed call.
        case PlaybackError::None: return "";
        case PlaybackError::UnknownCommand: return "the player refused the command";
        case PlaybackError::NotMidiFile: return "not a complete Standard MIDI File";
        case PlaybackError::NoSoundFont: return "no SoundFont could be loaded (TONE_SOUNDFONT names one)";
        case PlaybackError::NoAudioOutput: return "no audio output could be opened (TONE_AUDIO_DRIVER names one)";
        case PlaybackError::SynthFailed: return "the synthesizer could not be started";
        // The figure is kLongestTuneSeconds written out, 172800 s / 3600 = 48; change both
        // together, as with kMostTracks below.
        case PlaybackError::TooLong: return "longer than any tune of these programs (48 hours)";
        case PlaybackError::WavIsMidiFile: return "the WAV file (TONE_AUDIO_FILE) would replace the MIDI file";
        case PlaybackError::DiskFull: return "the disk is full: the WAV file could not be written";
        case PlaybackError::WavNotWritten: return "the WAV file could not be written";
        case PlaybackError::NoLibrary: return "the FluidSynth library could not be loaded";
        case PlaybackError::WavNotCreated: return "the WAV file could not be created";
        case PlaybackError::TooManyTracks: return "more than 128 tracks, which the synthesizer does not all play";
        case PlaybackError::NotBuilt: return "playback was not built into this program";
    }
    // Reached only by a value that matches no enumerator, such as one cast from a number.
    return "playback failed";
}

}  // namespace tone

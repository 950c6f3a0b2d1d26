#pragma once
// The result codes of playback: 0 for success, one number per way it can
// fail. Callers of the media channel only tell 0 from the rest; the causes
// are named on standard error and by the command line tool.

#include <string_view>

namespace tone {

enum class PlaybackError : unsigned {
    None = 0,
    UnknownCommand = 1,  // not "open PATH wait" or "play PATH wait"
    NotMidiFile = 2,     // missing, unreadable, truncated or not a Standard MIDI File
    NoSoundFont = 3,     // no SoundFont could be loaded
    NoAudioOutput = 4,   // no audio driver (or output file) could be opened
    SynthFailed = 5,     // FluidSynth refused to create its synthesizer or player
    NoLibrary = 6,       // the FluidSynth library could not be loaded
    NotBuilt = 7,        // the program was built without playback
};

constexpr unsigned code(PlaybackError error) { return static_cast<unsigned>(error); }

// The cause, in a few words, for a diagnostic line; empty for None.
std::string_view playbackErrorText(PlaybackError error);

}  // namespace tone

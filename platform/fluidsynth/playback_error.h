#pragma once
// The result codes of playback: 0 for success, one number per way it can
// fail. Callers of the media channel only tell 0 from the rest; the causes
// are named on standard error and by the command line tool.

#include <cstdint>
#include <string_view>

namespace tone {

enum class PlaybackError : unsigned {
    None = 0,
    UnknownCommand = 1,  // not "open PATH wait" or "play PATH wait"
    NotMidiFile = 2,     // missing, unreadable, truncated or not a Standard MIDI File
    NoSoundFont = 3,     // no SoundFont could be loaded
    NoAudioOutput = 4,   // no audio driver could be opened
    SynthFailed = 5,     // FluidSynth refused to create its synthesizer or player
    TooLong = 6,         // longer than any tune the programs make (kLongestTuneSeconds)
    WavIsMidiFile = 7,   // the WAV file rendered would replace the MIDI file played
    DiskFull = 8,        // the disk filled while the WAV file was rendered
    WavNotWritten = 9,   // the WAV file could not be written for another reason
    NoLibrary = 10,      // the FluidSynth library could not be loaded
    NotBuilt = 11,       // the program was built without playback
    WavNotCreated = 12,  // the WAV file could not be created (a missing or read-only folder, a read-only file)
    TooManyTracks = 13,  // more tracks than the synthesizer's player loads (kMostTracks)
};

// The longest tune either program can make: a stream of an SND file holds at
// most 1023 notes (two bytes each beside the end mark), the longest length is
// a double-dotted whole note (seven quarters), and the slowest tempo, 4 per
// minute, makes a quarter last 15 seconds: 1023 x 7 x 15 s, about 30 hours.
// A MIDI file longer than this limit, rounded up generously, is not a tune of
// these programs and is not played: a hostile file of 44 bytes can otherwise
// last for a century.
inline constexpr double kLongestTuneSeconds = 48.0 * 60 * 60;

// FluidSynth's player loads the first 128 tracks of a file and drops the
// rest without a word: a file of more tracks would play cut, and is refused.
inline constexpr std::uint32_t kMostTracks = 128;

constexpr unsigned code(PlaybackError error) { return static_cast<unsigned>(error); }

// The cause, in a few words, for a diagnostic line; empty for None.
std::string_view playbackErrorText(PlaybackError error);

}  // namespace tone

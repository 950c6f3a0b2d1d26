#pragma once
// Playing a MIDI file from tonekit, on this system's player
// (platform/playback_port.h): the player's failure in words, and on a
// terminal a line with the time played and the whole length.

#include <string>

namespace tone::kit {

// The exit status: 0 when the file was played to its end, 2 when it could
// not be played (with the reason on standard error, under `shownName`, the
// file's own name by default).
int playMidi(const std::string& path, const std::string& shownName = {});

// Renders the MIDI file into a WAV file through the player's synthesizer,
// as fast as the machine allows; the WAV file replaces `wavPath` only when
// it is complete.
int renderMidi(const std::string& path, const std::string& wavPath, const std::string& shownName = {});

// The file that playback writes instead of sounding (TONE_AUDIO_FILE with
// the file driver), or empty when it sounds.
std::string renderedPlaybackFile();

}  // namespace tone::kit

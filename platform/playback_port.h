#pragma once
// Playing a MIDI file, as every front end asks it of the machine: tonekit's
// play, render and watch --play, and the desktop programs' media channel,
// which turns its "open" and "play" commands into these calls. Each system
// has one backend (platform/fluidsynth, platform/win32); the build links the
// one of its system, which defines the two factories below.

#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace tone {

// Called at the start of a play, every 10-100 ms while it sounds, and once
// at its end, with the tune's position and its whole length in seconds.
using PlaybackProgress = std::function<void(double elapsedSeconds, double totalSeconds)>;

// Why an open or a play failed.
struct PlaybackFailure {
    // The backend's own number, never 0: what the media channel's
    // lastError() gives.
    unsigned code = 0;
    // What failed, in a few words, for "NAME: cannot play: CAUSE".
    std::string cause;
};

using PlaybackResult = std::expected<void, PlaybackFailure>;

// A player keeps what it loaded (the synthesizer, the device) from one play
// to the next, so that a tune played again starts at once.
class Player {
public:
    virtual ~Player() = default;

    // A hint that a play may follow soon: the player may start loading in
    // the background. Returns at once and reports nothing.
    virtual void prepare() {}

    // Checks the MIDI file at `path` and gets ready to play it; whileWaiting
    // runs every 10 ms while something slow is loaded.
    virtual PlaybackResult open(const std::string& path, const std::function<void()>& whileWaiting) = 0;

    // Plays the file at `path` to its end, opening it first unless it is the
    // file last opened; returns when it has been played (or stopped).
    virtual PlaybackResult play(const std::string& path, const PlaybackProgress& progress) = 0;

    // Ends the play under way at its next look at the position; callable
    // from the progress callback or from another thread. The play then
    // returns without a failure, and a WAV file being rendered is not
    // written. Between plays it does nothing.
    virtual void stop() = 0;

    // The WAV file that playing writes instead of sounding; empty when the
    // player sounds.
    virtual std::string renderedFile() const = 0;
};

// This system's player, set up as the environment says (platform/fluidsynth
// reads TONE_AUDIO_DRIVER, TONE_AUDIO_FILE and TONE_SOUNDFONT).
std::unique_ptr<Player> makePlayer();

// A player that renders into the WAV file `wavPath` as fast as the machine
// allows, replacing it only with a complete file; nothing on a system whose
// backend cannot render.
std::unique_ptr<Player> makeWavRenderer(const std::string& wavPath);

}  // namespace tone

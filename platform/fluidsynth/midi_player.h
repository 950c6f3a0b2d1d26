#pragma once
// The player of platform/playback_port.h on this system, behind both faces
// of playback (the media command channel and the command line tool): a
// FluidSynth synthesizer with a General MIDI SoundFont, an audio output, and
// one MIDI file player per play.
//
// The output is either a real-time audio driver, which the synthesizer feeds
// from its own thread while play() polls the position, or a WAV file, whose
// samples play() takes from the synthesizer itself, block by block, as fast
// as it can (a test renders a ten-second tune in a fraction of a second),
// and writes as every output is written (output/file_output.h): through the
// descriptor that made the file, which has no name until it is complete
// where the file system allows, and replaces the target only then.

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/fluidsynth/playback_error.h"
#include "platform/fluidsynth/playback_options.h"
#include "platform/playback_port.h"

namespace tone {

struct Error;

// A failure's code is its PlaybackError; its cause is that error's text,
// with the loader's own message when the library is missing.
class MidiPlayer final : public Player {
public:
    explicit MidiPlayer(PlaybackOptions options);
    // Returns at once, even while prepare() is still at work: that work then
    // finishes on its own and is thrown away.
    ~MidiPlayer() override;
    MidiPlayer(const MidiPlayer&) = delete;
    MidiPlayer& operator=(const MidiPlayer&) = delete;

    // Starts loading FluidSynth, creating the synthesizer and loading its
    // SoundFont on a thread of its own, and returns at once, so that a
    // later open() finds them ready. Opens no output and reports nothing: a
    // failure shows at the next open(), which tries what failed again.
    void prepare() override;

    // Checks that path is a whole Standard MIDI File no longer than any tune
    // of the programs (and not the WAV file that rendering would replace),
    // then creates what is missing of the synthesizer, its SoundFont and the
    // audio output; what was created stays for the later plays. whileWaiting
    // runs every 10 ms while the synthesizer and its SoundFont are being
    // prepared.
    PlaybackResult open(const std::string& path, const std::function<void()>& whileWaiting) override;

    // Plays the file from its start to its last tick and lets the last note
    // ring for a moment; opens it first if it is not the file last opened.
    // progress runs at the start, every 10-20 ms and at the end.
    PlaybackResult play(const std::string& path, const PlaybackProgress& progress) override;

    // A stopped play silences the synthesizer at once.
    void stop() override { stopping_ = true; }

    std::string renderedFile() const override { return options_.renderedFile(); }

    struct Engine;
    // What a preparation hands back: the engine as far as it got, and why
    // it stopped there.
    struct Prepared {
        std::shared_ptr<Engine> engine;
        PlaybackError error = PlaybackError::None;
        std::string detail;
    };

private:
    PlaybackError openFile(const std::string& path, const std::function<void()>& whileWaiting);
    PlaybackError playFile(const std::string& path, const PlaybackProgress& progress);
    PlaybackResult resultOf(PlaybackError error) const;
    PlaybackError finishPreparing(const std::function<void()>& whileWaiting);
    // Opens the audio driver or the WAV file; a failure ends the call.
    PlaybackError openOutput();
    // The WAV file could not be created or written: a full disk, or another
    // cause in the system's words.
    PlaybackError wavFailure(const Error& error);
    // Ends an open() or play() with `error`, None for a success: keeps its
    // cause, with `detail` added, for failureCause() and returns it.
    PlaybackError endWith(PlaybackError error, std::string detail = {});
    bool rendersToFile() const { return options_.audioDriver == "file"; }

    PlaybackOptions options_;
    std::shared_ptr<Engine> engine_;   // while nothing is being prepared
    std::future<Prepared> preparing_;  // while something is
    std::string openPath_;
    std::string failureCause_;  // of the last open() or play(); empty after a success
    std::atomic<bool> stopping_ = false;
};

}  // namespace tone

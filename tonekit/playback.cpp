/*
 * Plays a MIDI file aloud or renders it into a WAV file through the platform's Player, and turns a
 * failure into a message and an exit status. Both ways open the file first and go on only if that
 * succeeded, so one result holds the cause of whichever step failed.
 */
#include "tonekit/playback.h"

#include <cstdio>

#include "platform/playback_port.h"
#include "shell/exit_status.h"
#include "system/terminal.h"
#include "tonekit/console.h"

namespace tone::kit {

int playMidi(const std::string& path, const std::string& shownName) {
    const std::string& name = shownName.empty() ? path : shownName;
    ProgressLine line(name, standardErrorIsTerminal());
    const auto progress = [&line](double elapsed, double total) { line.show(elapsed, total); };
    // Opened first, so that the progress line starts when the tune does.
    const std::unique_ptr<Player> player = makePlayer();
    PlaybackResult played = player->open(path, {});
    if (played) played = player->play(path, progress);
    // Runs on success and failure alike, and before an error is printed, so the progress line is
    // done with by then.
    line.finish();
    if (played) return kExitNormal;
    printError(name, "cannot play: " + played.error().cause);
    return kExitRuntimeFailure;
}

int renderMidi(const std::string& path, const std::string& wavPath, const std::string& shownName) {
    const std::string& shown = shownName.empty() ? path : shownName;
    const std::unique_ptr<Player> renderer = makeWavRenderer(wavPath);
    // A null renderer means that this system's player cannot write a WAV file.
    if (!renderer) {
        printError(shown, "cannot render: this system's player sounds only");
        return kExitRuntimeFailure;
    }
    PlaybackResult rendered = renderer->open(path, {});
    if (rendered) rendered = renderer->play(path, {});
    if (rendered) return kExitNormal;
    printError(shown, "cannot render: " + rendered.error().cause);
    return kExitRuntimeFailure;
}

std::string renderedPlaybackFile() { return makePlayer()->renderedFile(); }

}  // namespace tone::kit

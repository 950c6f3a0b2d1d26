// tonekit play FILE: a MIDI file as it is, or the MIDI file of an .mml or
// .snd file, as written or (--device) as the handheld times it.

#include "shell/exit_status.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/playback.h"
#include "tonekit/preview.h"

namespace tone::kit {

int runPlay(const Invocation& invocation) {
    const std::string& path = invocation.files.front();
    if (sourceKindOf(path) == SourceKind::Midi && !invocation.device) return playMidi(path);
    int status = kExitNormal;
    const auto midi = previewMidi(path, invocation.device ? Timing::Handheld : Timing::AsWritten, status);
    if (!midi) return status;
    const TemporaryFile file(*midi, ".mid");
    if (file.path().empty()) {
        printLine(stderr, path + ": cannot write a temporary MIDI file");
        return kExitRuntimeFailure;
    }
    return playMidi(file.path(), path);
}

}  // namespace tone::kit

// tonekit render FILE [-o OUT.wav] [--device]: the sound of an .mml, .snd or
// .mid file in a WAV file, through the same synthesizer as playback.

#include "shell/exit_status.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/playback.h"
#include "tonekit/preview.h"

namespace tone::kit {

int runRender(const Invocation& invocation) {
    const std::string& path = invocation.files.front();
    const std::string wav = invocation.outputFile.empty() ? withExtension(path, ".wav") : invocation.outputFile;
    if (wav == path) {
        printLine(stderr, path + ": the output would replace the source");
        return kExitRuntimeFailure;
    }
    int status = kExitNormal;
    const auto midi = previewMidi(path, invocation.device ? Timing::Handheld : Timing::AsWritten, status);
    if (!midi) return status;
    const TemporaryFile file(*midi, ".mid");
    if (file.path().empty()) {
        printLine(stderr, path + ": cannot write a temporary MIDI file");
        return kExitRuntimeFailure;
    }
    status = renderMidi(file.path(), wav, path);
    if (status == kExitNormal && !invocation.quiet) printLine(stdout, path + " -> " + wav);
    return status;
}

}  // namespace tone::kit

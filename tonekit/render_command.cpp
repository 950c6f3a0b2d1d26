// tonekit render FILE [-o OUT.wav] [--device]: the sound of an .mml, .snd or
// .mid file in a WAV file, through the same synthesizer as playback.

#include "shell/exit_status.h"
#include "shell/rendered_file.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/playback.h"
#include "tonekit/preview.h"

namespace tone::kit {

int runRender(const Invocation& invocation) {
    const std::string& path = invocation.files.front();
    const std::string wav = invocation.outputFile.empty() ? withExtension(path, ".wav") : invocation.outputFile;
    // Under any spelling of its name (another path, a link), the WAV file
    // must not replace the source nor the tune's other files.
    const ConversionPaths tune = tunePaths(path);
    if (const auto free = refuseRenderingOverConversion(tune, wav); !free) {
        const std::string& clash = free.error().path;
        printError(path, "the output would replace " +
                             (clash == tune.source ? std::string("the source") : clash + ", a file of the tune"));
        return kExitRuntimeFailure;
    }
    int status = kExitNormal;
    const auto midi = previewMidi(path, invocation.device ? Timing::Handheld : Timing::AsWritten, status);
    if (!midi) return status;
    const TemporaryFile file(*midi, ".mid");
    if (file.path().empty()) {
        printError(path, "cannot write a temporary MIDI file");
        return kExitRuntimeFailure;
    }
    status = renderMidi(file.path(), wav, path);
    if (status == kExitNormal && !invocation.quiet) printLine(stdout, path + " -> " + wav);
    return status;
}

}  // namespace tone::kit

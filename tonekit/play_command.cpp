// tonekit play FILE: a MIDI file as it is, or the MIDI file of an .mml or
// .snd file, as written or (--device) as the handheld times it.

#include "report/diagnostic_line.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "shell/rendered_file.h"
#include "system/source_file.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/playback.h"
#include "tonekit/preview.h"
#include "tonekit/source_names.h"

namespace tone::kit {

namespace {

// The player opens a MIDI file by its name, and would wait forever in the
// open of a FIFO and read a folder or a device as a broken MIDI file: what is
// not a regular file is refused first, as every other command refuses it.
// Other failures to open are left to the player, which names them itself.
int playMidiFile(const std::string& path) {
    if (const auto source = SourceFile::open(path); !source && source.error().step == RunStep::SourceNotFile) {
        printLine(stderr, diagnosticLine(path, source.error()));
        return kExitRuntimeFailure;
    }
    return playMidi(path);
}

}  // namespace

int runPlay(const Invocation& invocation) {
    const std::string& path = invocation.files.front();
    if (sourceKindOf(path) == SourceKind::Midi && !invocation.device) return playMidiFile(path);
    // The player's own check sees only the temporary MIDI file it plays: the
    // source and the tune's other files are checked here, before anything
    // is written.
    if (const auto free = refuseRenderingOverConversion(tunePaths(path), renderedPlaybackFile()); !free) {
        printLine(stderr, diagnosticLine(path, free.error()));
        return exitStatusOf(free.error());
    }
    int status = kExitNormal;
    const auto midi = previewMidi(path, invocation.device ? Timing::Handheld : Timing::AsWritten, status);
    if (!midi) return status;
    const TemporaryFile file(*midi, ".mid");
    if (file.path().empty()) {
        printError(path, "cannot write a temporary MIDI file");
        return kExitRuntimeFailure;
    }
    return playMidi(file.path(), path);
}

}  // namespace tone::kit

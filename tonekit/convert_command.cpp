// tonekit mml2snd and snd2mml: each file through the same steps as in
// tonewright and toneback, a line on standard output for each success and
// the diagnostics on standard error.

#include <sys/stat.h>

#include <algorithm>

#include "shell/conversion_steps.h"
#include "shell/diagnostic_line.h"
#include "shell/error_note_lines.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/diagnostics.h"
#include "tonekit/playback.h"
#include "tonekit/source_names.h"

namespace tone::kit {

namespace {

bool exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

int convertOne(const Invocation& invocation, const std::string& source) {
    const bool fromMml = invocation.command == Command::Mml2snd;
    const SourceKind wanted = fromMml ? SourceKind::Mml : SourceKind::Snd;
    if (sourceKindOf(source) != wanted) {
        printLine(stderr, source + ": not " + (fromMml ? "an MML" : "an SND") + " file: the name must end in " +
                              (fromMml ? ".mml" : ".snd"));
        return kExitRuntimeFailure;
    }
    const ConversionPaths paths =
        placedPaths(fromMml ? mmlConversionPaths(source) : sndConversionPaths(source), invocation.outputDir);
    // An MML file next to an SND file is very often the author's own source.
    if (!fromMml && !invocation.force && exists(paths.firstOutput)) {
        printLine(stderr, paths.firstOutput + ": already exists; not replaced (-f replaces it)");
        return kExitRuntimeFailure;
    }
    QuietView view;
    const auto converted = fromMml ? convertMmlFile(paths, view) : convertSndFile(paths, view);
    if (!converted) {
        printLine(stderr, diagnosticLine(source, converted.error()));
        for (const std::string& note : errorNoteLinesFromFile(source, converted.error())) printLine(stderr, note);
        return exitStatusOf(converted.error());
    }
    if (!invocation.quiet) printLine(stdout, paths.source + " -> " + paths.firstOutput + ", " + paths.midi);
    if (fromMml && !invocation.noWarnings) {
        TuneRun written;
        written.path = source;
        written.profile = profileSndFile(paths.firstOutput);
        for (const std::string& line : capacityWarningLines(written)) printLine(stderr, line);
    }
    return invocation.play ? playMidi(paths.midi) : kExitNormal;
}

}  // namespace

int runConvert(const Invocation& invocation) {
    int worst = kExitNormal;
    for (const std::string& source : invocation.files) worst = std::max(worst, convertOne(invocation, source));
    return worst;
}

}  // namespace tone::kit

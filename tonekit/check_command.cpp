// tonekit check: every step of mml2snd or snd2mml in memory, nothing
// written; the same diagnostics and exit statuses, with the notes and the
// warnings. What an editor runs on save.

#include <algorithm>

#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "report/tune_lines.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

namespace {

int checkOne(const Invocation& invocation, const std::string& path) {
    const auto kind = sourceKindOf(path);
    if (kind != SourceKind::Mml && kind != SourceKind::Snd) {
        printError(path, "neither an MML nor an SND file: the name must end in .mml or .snd");
        return kExitRuntimeFailure;
    }
    const TuneRun run = runTune(path, *kind);
    if (run.error) {
        for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
        return exitStatusOf(*run.error);
    }
    const std::vector<std::string> warnings = invocation.noWarnings ? std::vector<std::string>{}
                                                                    : warningLines(run.path, run, invocation.silenced);
    for (const std::string& line : warnings) printLine(stderr, line);
    if (!invocation.quiet && run.profile) printLine(stdout, path + ": " + capacityText(*run.profile));
    return invocation.strict && !warnings.empty() ? kExitSourceError : kExitNormal;
}

}  // namespace

int runCheck(const Invocation& invocation) {
    int worst = kExitNormal;
    for (const std::string& path : invocation.files) worst = std::max(worst, checkOne(invocation, path));
    return worst;
}

}  // namespace tone::kit

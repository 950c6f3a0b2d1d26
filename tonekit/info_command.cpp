// tonekit info: what a tune takes of the handheld's streams and how long it
// plays, from an .mml or .snd file; --json for scripts and editors.

#include <algorithm>
#include <cstdio>

#include "report/tune_figures.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/each_file.h"
#include "report/tune_lines.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

// Reports are collected and printed only after the last file, so the JSON array is written in one
// go. A file that fails leaves its errors on standard error and no element in the array; if none
// succeeds, the output is still a valid empty array.
int runInfo(const Invocation& invocation) {
    int worst = kExitNormal;
    std::vector<std::string> reports;
    for (const std::string& path : invocation.files) {
        const auto kind = sourceKindOf(path);
        if (kind != SourceKind::Mml && kind != SourceKind::Snd) {
            printError(path, "neither an MML nor an SND file: the name must end in .mml or .snd");
            worst = std::max(worst, kExitRuntimeFailure);
            continue;
        }
        worst =
            std::max(worst, runOneFile(path, [&](const std::string& file) {
                         const TuneRun run = runTune(file, *kind);
                         // A run can lack a profile without having an error of its own; that
                         // counts as a fault in the source, while a real error brings its own
                         // status.
                         if (run.error || !run.profile) {
                             for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
                             return run.error ? exitStatusOf(*run.error) : kExitSourceError;
                         }
                         reports.push_back(invocation.json ? figuresJson(run.path, run) : figuresText(run.path, run));
                         return kExitNormal;
                     }));
    }
    std::string out;
    if (invocation.json) {
        out = "[\n";
        // The comma goes after each report but the last, as JSON allows no trailing one.
        for (std::size_t i = 0; i < reports.size(); ++i) out += reports[i] + (i + 1 < reports.size() ? ",\n" : "\n");
        out += "]\n";
    } else {
        // The newline before each report but the first makes a blank line, since the report before
        // it has already ended its own last line.
        for (std::size_t i = 0; i < reports.size(); ++i) out += (i ? "\n" : "") + reports[i];
    }
    // Every report ends its lines with a newline.
    for (std::size_t start = 0, end = 0; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        printLine(stdout, std::string_view(out).substr(start, end - start));
    return worst;
}

}  // namespace tone::kit

// tonekit check: every step of mml2snd or snd2mml in memory, nothing
// written; the same diagnostics and exit statuses, with the notes and the
// warnings. What an editor runs on save, or, with "-" and --stdin-name, on
// the text of its buffer; --json gives the diagnostics as JSON on standard
// output (report/diagnostic_json.h) instead of lines on standard error.

#include <algorithm>

#include "report/diagnostic_json.h"
#include "report/tune_lines.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "system/standard_input.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/each_file.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

namespace {

constexpr std::string_view kNoKind = "neither an MML nor an SND file: the name must end in .mml or .snd";

// The most of standard input that check - reads, as much as tonekit lsp takes
// in one message: an editor's buffer of a tune is far smaller. More is
// refused, after reading one byte beyond it, rather than held in memory.
constexpr std::size_t kLargestStandardInput = std::size_t{16} << 20;
constexpr std::string_view kStandardInputTooLarge =
    "more than 16 MiB (16,777,216 bytes) on standard input, the most check - reads: check the file by its name";

// Where the diagnostics of a batch go: lines on standard error as the files
// are checked, or one JSON array at the end.
class CheckOutput {
public:
    explicit CheckOutput(const Invocation& invocation) : invocation_(invocation) {}

    void fileError(const std::string& path, std::string_view text) {
        if (invocation_.json)
            json_.push_back(tone::fileError(path, std::string(text)));
        else
            printError(path, text);
    }

    // The tune's diagnostics; whether a warning was shown.
    bool tune(const TuneRun& run) {
        if (invocation_.json) {
            std::vector<Diagnostic> diagnostics =
                tuneDiagnostics(run.path, run, invocation_.noWarnings ? allKinds() : invocation_.silenced);
            const bool warned = !run.error && !diagnostics.empty();
            for (Diagnostic& diagnostic : diagnostics) json_.push_back(std::move(diagnostic));
            return warned;
        }
        if (run.error) {
            for (const std::string& line : errorLines(run.path, run)) printLine(stderr, line);
            return false;
        }
        const std::vector<std::string> warnings =
            invocation_.noWarnings ? std::vector<std::string>{} : warningLines(run.path, run, invocation_.silenced);
        for (const std::string& line : warnings) printLine(stderr, line);
        if (!invocation_.quiet && run.profile) printLine(stdout, run.path + ": " + capacityText(*run.profile));
        return !warnings.empty();
    }

    void finish() {
        if (!invocation_.json) return;
        const std::string json = diagnosticsJson(json_);
        for (std::size_t start = 0, end = 0; (end = json.find('\n', start)) != std::string::npos; start = end + 1)
            printLine(stdout, std::string_view(json).substr(start, end - start));
    }

private:
    static WarningKinds allKinds() {
        WarningKinds all;
        for (const WarningKind kind : kWarningKinds) all.add(kind);
        return all;
    }

    const Invocation& invocation_;
    std::vector<Diagnostic> json_;
};

// The text of standard input, under the name --stdin-name gives it (whose
// extension says which kind of source it is; MML without one).
TuneRun runStandardInput(const Invocation& invocation, CheckOutput& output, int& status) {
    const std::string shown = invocation.stdinName.empty() ? "<stdin>" : invocation.stdinName;
    const auto kind = invocation.stdinName.empty() ? std::optional(SourceKind::Mml) : sourceKindOf(shown);
    TuneRun run;
    run.path = shown;
    if (kind != SourceKind::Mml && kind != SourceKind::Snd) {
        output.fileError(shown, kNoKind);
        status = kExitRuntimeFailure;
        return run;
    }
    auto bytes = readStandardInput(shown, kLargestStandardInput + 1);
    if (bytes && bytes->size() > kLargestStandardInput) {
        output.fileError(shown, kStandardInputTooLarge);
        status = kExitRuntimeFailure;
        return run;
    }
    if (bytes && bytes->empty()) bytes = std::unexpected(Error::system(RunStep::EmptySource, 0, shown));
    if (!bytes) {
        run.error = bytes.error();
        return run;
    }
    return *kind == SourceKind::Mml ? runMmlBytes(shown, *bytes) : runSndBytes(shown, *bytes);
}

int checkOne(const Invocation& invocation, const std::string& path, CheckOutput& output) {
    int status = kExitNormal;
    TuneRun run;
    if (path == "-") {
        run = runStandardInput(invocation, output, status);
        if (status != kExitNormal) return status;
    } else {
        const auto kind = sourceKindOf(path);
        if (kind != SourceKind::Mml && kind != SourceKind::Snd) {
            output.fileError(path, kNoKind);
            return kExitRuntimeFailure;
        }
        run = runTune(path, *kind);
    }
    const bool warned = output.tune(run);
    if (run.error) return exitStatusOf(*run.error);
    return invocation.strict && warned ? kExitSourceError : kExitNormal;
}

}  // namespace

int runCheck(const Invocation& invocation) {
    int worst = kExitNormal;
    CheckOutput output(invocation);
    for (const std::string& path : invocation.files)
        worst = std::max(worst,
                         runOneFile(path, [&](const std::string& file) { return checkOne(invocation, file, output); }));
    output.finish();
    return worst;
}

}  // namespace tone::kit

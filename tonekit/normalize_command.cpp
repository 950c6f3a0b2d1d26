// tonekit normalize: a text saved by another editor rewritten into the form
// tonewright reads, only when something changes; --check only says whether
// it would. A character with no CP932 form does not stop the other fixes: it
// is named in a note, and the status says the text is not fully in the form.

#include "report/source_form.h"
#include "report/diagnostic_line.h"
#include "shell/exit_status.h"
#include "shell/file_rewrite.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

namespace {

std::string changesText(const NormalizedText& normalized) {
    std::vector<std::string> changes;
    if (normalized.lineEnds) changes.push_back("line ends to CR LF");
    if (normalized.byteOrderMark) changes.push_back("byte-order mark removed");
    if (normalized.utf8) changes.push_back("UTF-8 to CP932");
    if (normalized.tabs) changes.push_back("tabs to spaces");
    std::string text;
    for (std::size_t i = 0; i < changes.size(); ++i) text += (i ? ", " : "") + changes[i];
    return text;
}

int normalizeOne(const Invocation& invocation, const std::string& path) {
    if (sourceKindOf(path) != SourceKind::Mml) {
        printError(path, "not an MML file: the name must end in .mml");
        return kExitRuntimeFailure;
    }
    const auto read = readWholeFile(path);
    if (!read) {
        printLine(stderr, diagnosticLine(path, read.error()));
        return kExitRuntimeFailure;
    }
    const std::string_view text(reinterpret_cast<const char*>(read->data()), read->size());
    const NormalizedText normalized = normalizeMmlText(text);
    const int done = normalized.unmapped ? kExitNotFullyNormalized : kExitNormal;
    if (!normalized.changed()) {
        if (!invocation.quiet && !normalized.unmapped) printLine(stdout, path + ": already in tonewright's form");
    } else if (invocation.checkOnly) {
        printLine(stdout, path + ": would change: " + changesText(normalized));
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(normalized.text.data());
        if (auto written = rewriteFile(path, std::span(bytes, normalized.text.size())); !written) {
            printLine(stderr, diagnosticLine(path, written.error()));
            return kExitRuntimeFailure;
        }
        if (!invocation.quiet) printLine(stdout, path + ": normalized: " + changesText(normalized));
    }
    if (const auto& unmapped = normalized.unmapped) {
        const std::string why =
            "'" + unmapped->character + "' has no form in the Japanese code page (CP932), so the text stays in UTF-8";
        printLine(stderr, diagnosticLine(path, TextPlace{unmapped->line, unmapped->column}, "note", why));
    }
    if (done == kExitNormal && invocation.checkOnly && normalized.changed()) return kExitSourceError;
    return done;
}

// The worst outcome of a batch: a file that could not be read or written
// outweighs one that cannot be fully normalized, which outweighs one that
// would change.
int worseOf(int a, int b) {
    const auto rank = [](int status) {
        switch (status) {
            case kExitNormal: return 0;
            case kExitSourceError: return 1;
            case kExitNotFullyNormalized: return 2;
            default: return 3;
        }
    };
    return rank(a) >= rank(b) ? a : b;
}

}  // namespace

int runNormalize(const Invocation& invocation) {
    int worst = kExitNormal;
    for (const std::string& path : invocation.files) worst = worseOf(worst, normalizeOne(invocation, path));
    return worst;
}

}  // namespace tone::kit

// tonekit normalize: a text saved by another editor rewritten into the form
// tonewright reads, only when something changes; --check only says whether
// it would.

#include <algorithm>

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
        printLine(stderr, path + ": not an MML file: the name must end in .mml");
        return kExitRuntimeFailure;
    }
    const auto read = readWholeFile(path);
    if (!read) {
        printLine(stderr, diagnosticLine(path, read.error()));
        return kExitRuntimeFailure;
    }
    const std::string_view text(reinterpret_cast<const char*>(read->data()), read->size());
    const auto normalized = normalizeMmlText(text);
    if (!normalized) {
        const UnmappedCharacter& unmapped = normalized.error();
        const std::string why =
            "'" + unmapped.character + "' has no form in the Japanese code page (CP932); the file is left as it is";
        printLine(stderr, diagnosticLine(path, TextPlace{unmapped.line, unmapped.column}, "error", why));
        return kExitSourceError;
    }
    if (!normalized->changed()) {
        if (!invocation.quiet) printLine(stdout, path + ": already in tonewright's form");
        return kExitNormal;
    }
    if (invocation.checkOnly) {
        printLine(stdout, path + ": would change: " + changesText(*normalized));
        return kExitSourceError;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(normalized->text.data());
    if (auto written = rewriteFile(path, std::span(bytes, normalized->text.size())); !written) {
        printLine(stderr, diagnosticLine(path, written.error()));
        return kExitRuntimeFailure;
    }
    if (!invocation.quiet) printLine(stdout, path + ": normalized: " + changesText(*normalized));
    return kExitNormal;
}

}  // namespace

int runNormalize(const Invocation& invocation) {
    int worst = kExitNormal;
    for (const std::string& path : invocation.files) worst = std::max(worst, normalizeOne(invocation, path));
    return worst;
}

}  // namespace tone::kit

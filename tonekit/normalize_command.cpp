// tonekit normalize: a text saved by another editor rewritten into the form
// tonewright reads, only when something changes; --check only says whether
// it would. A character with no CP932 form does not stop the other fixes: it
// is named in a note, and the status says the text is not fully in the form.

#include <cstdio>

#include "common/system_reason.h"
#include "common/utf8.h"
#include "report/source_form.h"
#include "report/diagnostic_line.h"
#include "shell/exit_status.h"
#include "shell/file_rewrite.h"
#include "system/file_identity.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/each_file.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

namespace {

// The text and its normalized form are held whole: a text larger than this
// (an SND file holds some 2000 records; a tune's text is kilobytes) is
// refused, so that memory stays bounded whatever the file.
constexpr std::size_t kLargestText = std::size_t{32} << 20;

std::string changesText(const NormalizedText& normalized) {
    std::vector<std::string> changes;
    if (normalized.lineEnds) changes.push_back("line ends to CR LF");
    if (normalized.byteOrderMark) changes.push_back("byte-order mark removed");
    if (normalized.utf8) changes.push_back("UTF-8 to CP932");
    if (normalized.utf16) changes.push_back("UTF-16 to CP932");
    if (normalized.tabs) changes.push_back("tabs to spaces");
    std::string text;
    for (std::size_t i = 0; i < changes.size(); ++i) text += (i ? ", " : "") + changes[i];
    return text;
}

// A character as a note names it: itself in quotes and its code point, or
// its code point alone when it shows as nothing or as a plain space (a
// no-break space, a zero-width or a control character).
std::string characterName(const std::string& utf8) {
    const char32_t code = decodeUtf8(utf8).code;
    char point[16];
    std::snprintf(point, sizeof point, "U+%04X", static_cast<unsigned>(code));
    const bool invisible = code < 0x20 || (code >= 0x7F && code <= 0xA0) || code == 0xAD ||
                           (code >= 0x2000 && code <= 0x200F) || (code >= 0x2028 && code <= 0x202F) ||
                           (code >= 0x205F && code <= 0x206F) || code == 0x3000 || code == 0xFEFF;
    return invisible ? std::string(point) : "'" + utf8 + "' (" + point + ")";
}

int normalizeOne(const Invocation& invocation, const std::string& path) {
    if (sourceKindOf(path) != SourceKind::Mml) {
        printError(path, "not an MML file: the name must end in .mml");
        return kExitRuntimeFailure;
    }
    // A file that is too large already is not read at all.
    if (const auto state = stateOf(path); state && state->size > static_cast<std::int64_t>(kLargestText)) {
        printError(path, "not normalized: larger than 32 MiB, far beyond any tune's text");
        return kExitRuntimeFailure;
    }
    const auto read = readStoredFile(path, kLargestText);
    if (!read) {
        printLine(stderr, diagnosticLine(path, read.error()));
        return kExitRuntimeFailure;
    }
    if (!read->whole) {
        printError(path, "not normalized: larger than 32 MiB, far beyond any tune's text");
        return kExitRuntimeFailure;
    }
    const std::string_view text(reinterpret_cast<const char*>(read->bytes.data()), read->bytes.size());
    const NormalizedText normalized = normalizeMmlText(text);
    const bool fully = !normalized.unmapped && !normalized.malformedUtf16;
    const int done = fully ? kExitNormal : kExitNotFullyNormalized;
    if (!normalized.changed()) {
        if (!invocation.quiet && fully) printLine(stdout, path + ": already in tonewright's form");
    } else if (invocation.checkOnly) {
        printLine(stdout, path + ": would change: " + changesText(normalized));
    } else {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(normalized.text.data());
        if (auto written = rewriteFile(path, std::span(bytes, normalized.text.size()), read->state); !written) {
            // The file itself is what cannot be replaced (read-only, or in a
            // folder that cannot be written), not an output.
            const Error& error = written.error();
            if (error.step == RunStep::CreateOutput)
                printError(path, "cannot rewrite the file: " + systemReason(error));
            else
                printLine(stderr, diagnosticLine(path, error));
            return kExitRuntimeFailure;
        }
        if (!invocation.quiet) printLine(stdout, path + ": normalized: " + changesText(normalized));
    }
    const char* encoding = normalized.encoding == TextEncoding::Utf16 ? "UTF-16" : "UTF-8";
    if (const auto& unmapped = normalized.unmapped) {
        const std::string why = characterName(unmapped->character) +
                                " has no form in the Japanese code page (CP932), so the text stays in " + encoding;
        printLine(stderr, diagnosticLine(path, TextPlace{unmapped->line, unmapped->column}, "note", why));
    }
    if (normalized.malformedUtf16) {
        printLine(stderr, diagnosticLine(path, TextPlace{1, 1}, "note",
                                         "the text reads as UTF-16 but is not well-formed, so it is left as it is"));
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
    for (const std::string& path : invocation.files)
        worst =
            worseOf(worst, runOneFile(path, [&](const std::string& file) { return normalizeOne(invocation, file); }));
    return worst;
}

}  // namespace tone::kit

#pragma once
// The diagnostics of tonekit check --json: what the lines on standard error
// say (report/tune_lines.h), as values and as one JSON object each, for
// editors and scripts that would rather not parse the lines:
//   {"file": F, "line": L, "column": C, "endColumn": E, "severity": S,
//    "number": N, "kind": K, "text": T, "notes": [ ... ]}
// with "fileBytes" after "file" for a name that is not UTF-8
// (report/json_text.h). line and column count from 1, the column in bytes
// of the file, as the lines count them; endColumn is the column just after
// what the diagnostic marks, where that is known. A diagnostic about the
// whole file has null for all three. number is the error number of a fault
// of the source, kind the kind of a warning; each is null otherwise. text
// is the line's text after "SEVERITY: ", without the bracket at its end.
// The notes of an error are objects of the same form, severity "note",
// without number, kind and notes of their own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "mml/error_notes.h"
#include "report/tune_report.h"
#include "report/warning_kind.h"

namespace tone {

struct Diagnostic {
    enum class Severity { Error, Warning, Note };
    std::string file;
    std::optional<TextPlace> at;
    std::int64_t endColumn = 0;  // 0 when not known
    Severity severity = Severity::Error;
    std::optional<int> number;
    std::optional<WarningKind> kind;
    std::string text;  // UTF-8
    std::vector<Diagnostic> notes;
};

// The error with its notes: a System error names the file it concerns.
Diagnostic errorDiagnostic(std::string_view path, const Error& error, const std::vector<ErrorNote>& notes = {});
// A fault of tonekit's own with a file as a whole (a name of no known kind).
Diagnostic fileError(std::string_view path, std::string text);
// The error of the run, or its warnings but for the kinds silenced.
std::vector<Diagnostic> tuneDiagnostics(std::string_view path, const TuneReport& report, WarningKinds silenced = {});

// One object on one line.
std::string diagnosticJson(const Diagnostic& diagnostic);
// An array of the objects, each on a line of its own, ending in a newline.
std::string diagnosticsJson(const std::vector<Diagnostic>& diagnostics);

}  // namespace tone

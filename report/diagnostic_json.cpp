/*
 * Turns errors and warnings into Diagnostic values and writes those values as JSON text.
 * errorDiagnostic, fileError and tuneDiagnostics build the values; diagnosticJson writes one
 * object, and diagnosticsJson wraps a list of them in an array. Severity decides which fields an
 * object has, so the builders set it before anything is written. The functions share no state, and
 * the wording of an error comes from errorMessage, which the plain lines use too.
 */
#include "report/diagnostic_json.h"

#include "report/diagnostic_line.h"
#include "report/json_text.h"
#include "report/tune_lines.h"

namespace tone {

namespace {

std::string_view severityName(Diagnostic::Severity severity) {
    switch (severity) {
        case Diagnostic::Severity::Error: return "error";
        case Diagnostic::Severity::Warning: return "warning";
        case Diagnostic::Severity::Note: return "note";
    }
    // Reached only by a value outside the enum; the field would then be an empty string.
    return {};
}

std::string number(std::int64_t value) { return std::to_string(value); }

// The column just after the byte that error 1 names; the other errors of a
// text are reported after their command, whose start they do not give.
std::int64_t endColumnOf(const Error& error) { return error.number == error_number::kIllegal ? error.column() + 1 : 0; }

}  // namespace

// Fills the parent first, because each note copies its file, place and end column from it. Only an
// Mml error has a place; Snd keeps just its number, and System has neither, so their JSON shows
// null there.
Diagnostic errorDiagnostic(std::string_view path, const Error& error, const std::vector<ErrorNote>& notes) {
    Diagnostic diagnostic;
    diagnostic.text = errorMessage(error);
    switch (error.kind) {
        case Error::Kind::Mml:
            diagnostic.at = TextPlace{error.line(), error.column()};
            diagnostic.endColumn = endColumnOf(error);
            diagnostic.number = error.number;
            break;
        case Error::Kind::Snd: diagnostic.number = error.number; break;
        case Error::Kind::System: break;
    }
    // A System error may concern another file than the one being run, such as an output; its own
    // path wins when it has one.
    diagnostic.file = error.kind == Error::Kind::System && !error.path.empty() ? error.path : std::string(path);
    // Notes become children with severity Note, which is what makes diagnosticJson leave out their
    // number, kind and notes.
    for (const ErrorNote& note : notes) {
        Diagnostic child;
        child.file = diagnostic.file;
        child.at = diagnostic.at;
        child.endColumn = diagnostic.endColumn;
        child.severity = Diagnostic::Severity::Note;
        child.text = noteText(note);
        diagnostic.notes.push_back(std::move(child));
    }
    return diagnostic;
}

Diagnostic fileError(std::string_view path, std::string text) {
    Diagnostic diagnostic;
    diagnostic.file = path;
    diagnostic.text = std::move(text);
    return diagnostic;
}

std::vector<Diagnostic> tuneDiagnostics(std::string_view path, const TuneReport& report, WarningKinds silenced) {
    // An error stands alone: the report's warnings are not looked at, and `silenced` has no effect
    // on it.
    if (report.error) return {errorDiagnostic(path, *report.error, report.notes)};
    std::vector<Diagnostic> diagnostics;
    for (const TuneWarning& warning : report.warnings) {
        if (silenced.has(warning.kind)) continue;
        Diagnostic diagnostic;
        diagnostic.file = path;
        diagnostic.at = warning.at;
        diagnostic.endColumn = warning.endColumn;
        diagnostic.severity = Diagnostic::Severity::Warning;
        diagnostic.kind = warning.kind;
        diagnostic.text = warning.text;
        diagnostics.push_back(std::move(diagnostic));
    }
    return diagnostics;
}

// Builds the object by appending fields in a fixed order. Texts that can hold arbitrary characters
// go through jsonString; severity and kind names are put between quotes as they are.
std::string diagnosticJson(const Diagnostic& d) {
    const bool placed = d.at.has_value();
    std::string json = "{" + jsonFileFields(d.file);
    json += ", \"line\": " + (placed ? number(d.at->line) : "null");
    json += ", \"column\": " + (placed ? number(d.at->column) : "null");
    // Zero means unknown and becomes null. An error 1 at column 5 gives 6 here; any other Mml
    // error gives null although its line and column are written.
    json += ", \"endColumn\": " + (placed && d.endColumn > 0 ? number(d.endColumn) : "null");
    json += ", \"severity\": \"" + std::string(severityName(d.severity)) + "\"";
    if (d.severity != Diagnostic::Severity::Note) {
        json += ", \"number\": " + (d.number ? number(*d.number) : "null");
        json += ", \"kind\": " + (d.kind ? "\"" + std::string(warningKindName(*d.kind)) + "\"" : "null");
    }
    json += ", \"text\": " + jsonString(d.text);
    if (d.severity != Diagnostic::Severity::Note) {
        json += ", \"notes\": [";
        // The recursion ends at the first Note, since an object of that severity never reaches
        // this loop.
        for (std::size_t i = 0; i < d.notes.size(); ++i) json += (i ? ", " : "") + diagnosticJson(d.notes[i]);
        json += "]";
    }
    return json + "}";
}

std::string diagnosticsJson(const std::vector<Diagnostic>& diagnostics) {
    // An empty list is one line, not an opening and a closing bracket on two.
    if (diagnostics.empty()) return "[]\n";
    std::string json = "[\n";
    for (std::size_t i = 0; i < diagnostics.size(); ++i)
        json += "  " + diagnosticJson(diagnostics[i]) + (i + 1 < diagnostics.size() ? ",\n" : "\n");
    return json + "]\n";
}

}  // namespace tone

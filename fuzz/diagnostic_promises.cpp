/*
 * Rebuilds from the JSON of a tune's diagnostics the text lines that it should stand for, and
 * compares them with the error and warning lines made from the same report. A parse failure, a
 * missing field or a difference comes back as a sentence; agreement gives nothing.
 */
#include "fuzz/diagnostic_promises.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "report/diagnostic_json.h"
#include "report/tune_lines.h"

namespace tone::fuzz {

namespace {

using Json = nlohmann::json;

// A field of another type counts as absent, so the get here does not meet a wrong type.
std::optional<std::string> stringField(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

std::optional<std::int64_t> numberField(const Json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer()) return std::nullopt;
    return found->get<std::int64_t>();
}

// The line that a diagnostic of the JSON stands for, and its notes' lines;
// false when a field is not of its kind.
bool addLines(const Json& d, std::vector<std::string>& lines) {
    const auto file = stringField(d, "file"), severity = stringField(d, "severity"), text = stringField(d, "text");
    if (!file || !severity || !text) return false;
    std::string line = *file;
    // A place needs both numbers: a line without a column is refused, while a diagnostic without a
    // line keeps just the file name.
    if (const auto at = numberField(d, "line")) {
        const auto column = numberField(d, "column");
        if (!column) return false;
        line += ":" + std::to_string(*at) + ":" + std::to_string(*column);
    }
    line += ": " + *severity + ": " + *text;
    if (const auto number = numberField(d, "number")) line += " [error " + std::to_string(*number) + "]";
    if (const auto kind = stringField(d, "kind")) line += " [" + *kind + "]";
    lines.push_back(line);
    if (const auto notes = d.find("notes"); notes != d.end()) {
        if (!notes->is_array()) return false;
        // Notes go through the same function, so their lines follow their parent's directly,
        // however deep they nest.
        for (const Json& note : *notes)
            if (!note.is_object() || !addLines(note, lines)) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> checkDiagnosticPromises(const TuneReport& report) {
    // Any bytes in a name: the JSON still parses.
    const std::string strange = "b\xE9\x82\xA0\"\\\x01\x7F.mml";
    if (Json::parse(diagnosticsJson(tuneDiagnostics(strange, report)), nullptr, false).is_discarded())
        return "check --json of a name that is not UTF-8 does not parse";

    const std::string path = "song.mml";
    const std::string json = diagnosticsJson(tuneDiagnostics(path, report));
    const Json parsed = Json::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return "check --json is not a JSON array: " + json;
    std::vector<std::string> said;
    for (const Json& d : parsed)
        if (!d.is_object() || !addLines(d, said)) return "a diagnostic of check --json lacks a field: " + d.dump();
    // Errors come before warnings, and the vectors are compared in order, so a diagnostic out of
    // place breaks the promise too.
    std::vector<std::string> lines = errorLines(path, report);
    for (std::string& line : warningLines(path, report)) lines.push_back(std::move(line));
    if (said != lines) return "check --json says other than the lines: " + json;
    return std::nullopt;
}

}  // namespace tone::fuzz

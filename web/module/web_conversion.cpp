/*
 * Turns one in-memory MML or SND source into output files, message text and an exit status.
 * convertBytes checks the name, runs the tune conversion, then fills its result from the report,
 * leaving early on failure. The helpers for names, closing bytes and lines keep no state, and the
 * MIDI import uses them too.
 */
#include "web/module/web_conversion.h"

#include "common/file_end.h"
#include "report/diagnostic_line.h"
#include "report/mml_run.h"
#include "report/snd_run.h"
#include "report/tune_lines.h"

namespace tone::web {

namespace {

// Only the text is folded, so the suffix must be in lower case: "SONG.MML" matches ".mml", but
// nothing matches ".MML".
bool endsWithCaseless(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) return false;
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        char c = text[text.size() - suffix.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

bool namedAs(std::string_view name, std::string_view extension) {
    // The size test must precede the index, which would wrap for a bare ".mml". "a/.mml" is
    // refused because the byte before the extension is the slash.
    return endsWithCaseless(name, extension) && name.size() > extension.size() &&
           name[name.size() - extension.size() - 1] != '/';
}

std::string outputName(std::string_view source, std::string_view extension) {
    // The dot stays, so the extension is passed without one. Callers check the name with namedAs
    // first, which guarantees the three bytes.
    return std::string(source.substr(0, source.size() - 3)) + std::string(extension);
}

Bytes closed(Bytes bytes) {
    bytes.push_back(kFileEnd);
    return bytes;
}

void addLines(std::string& text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) text.append(line).append("\n");
}

WebConversion convertBytes(Direction direction, std::span<const std::uint8_t> source, std::string_view name) {
    WebConversion done;
    const bool fromMml = direction == Direction::MmlToSnd;
    if (!namedAs(name, fromMml ? ".mml" : ".snd")) {
        done.status = kExitRuntimeFailure;
        done.standardError = diagnosticLine(name, "error",
                                            std::string("not ") + (fromMml ? "an MML" : "an SND") +
                                                " file: the name must end in " + (fromMml ? ".mml" : ".snd")) +
                             "\n";
        return done;
    }
    const std::string first = outputName(name, fromMml ? "snd" : "mml");
    const std::string midi = outputName(name, "mid");
    // An empty source skips the run, but its error takes the same path below as one from a run.
    if (source.empty()) {
        done.report.error = Error::system(RunStep::EmptySource, 0, std::string(name));
    } else {
        done.report = fromMml ? runMml(source) : runSnd(source);
    }
    TuneReport& report = done.report;
    // An SND file whose records failed part of the way leaves the MML text
    // written before the fault.
    if (!fromMml && report.mml) done.outputs.push_back({first, closed(Bytes(report.mml->begin(), report.mml->end()))});
    if (report.error) {
        done.status = report.error->kind == Error::Kind::System ? kExitRuntimeFailure : kExitSourceError;
        addLines(done.standardError, errorLines(name, report));
        return done;
    }
    // For an SND source the MML is already in the list, so the MIDI file comes second in both
    // directions.
    if (fromMml) done.outputs.push_back({first, closed(report.snd)});
    done.outputs.push_back({midi, closed(report.midi)});
    done.standardOutput = displayPath(name) + " -> " + displayPath(first) + ", " + displayPath(midi) + "\n";
    if (fromMml) addLines(done.standardError, warningLines(name, report));
    return done;
}

}  // namespace tone::web

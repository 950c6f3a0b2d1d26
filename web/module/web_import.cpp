/*
 * Converts one in-memory MIDI file to MML text and hands it out only if the tune made from that
 * text is accepted. The name, the import and the tune are checked in that order, and a failure at
 * any of them returns without an output file.
 */
#include "web/module/web_import.h"

#include "report/diagnostic_line.h"
#include "report/import_lines.h"
#include "report/import_run.h"
#include "report/tune_lines.h"

namespace tone::web {

// tonekit import: song.mid gives song.mml, the text of the import, whose
// header names the file without its folder.
WebConversion importBytes(std::span<const std::uint8_t> source, std::string_view name) {
    WebConversion done;
    if (!namedAs(name, ".mid")) {
        done.status = kExitRuntimeFailure;
        done.standardError = diagnosticLine(name, "error", "not a MIDI file: the name must end in .mid") + "\n";
        return done;
    }
    const std::string mml = std::string(name.substr(0, name.size() - 4)) + ".mml";
    import::ImportOptions options;
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept; "a/song.mid" gives
    // "song.mid".
    options.sourceName = std::string(name.substr(name.find_last_of('/') + 1));
    const ImportRun run = runImport(source, options);
    if (run.fault) {
        done.status = kExitSourceError;
        done.standardError = importFaultLine(name, *run.fault) + "\n";
        return done;
    }
    // Stored before the check, so a rejected tune's report still reaches the caller.
    done.report = run.tune;
    if (!run.tune.accepted()) {
        done.status = kExitSourceError;
        // These lines carry the MML name because the errors concern the imported text.
        addLines(done.standardError, errorLines(mml, run.tune));
        done.standardError += diagnosticLine(name, "error", "the imported text does not convert: not written") + "\n";
        return done;
    }
    done.outputs.push_back({mml, closed(Bytes(run.import.mml.begin(), run.import.mml.end()))});
    addLines(done.standardError, importWarningLines(name, run));
    done.standardOutput = importSummaryLine(name, mml, run) + "\n";
    return done;
}

}  // namespace tone::web

// tonekit verify: the round trip proven on the author's own file. An MML
// text goes to SND and MIDI, the SND file back to MML text and MIDI, and
// that text to SND and MIDI again: the SND file must come back byte for
// byte, and tonewright's MIDI file of toneback's text must be toneback's
// MIDI file of the SND file. The MIDI file of the author's own text may
// differ from those where the handheld plays otherwise than written
// (rounded tempos, lengths it counts alike): a note names the first such
// place. An SND file goes to MML text and back, and must come back byte for
// byte.

#include <algorithm>

#include "report/diagnostic_line.h"
#include "shell/error_report.h"
#include "shell/exit_status.h"
#include "common/file_end.h"
#include "report/unreturnable_note.h"
#include "report/snd_place.h"
#include "tonekit/commands.h"
#include "tonekit/console.h"
#include "tonekit/each_file.h"
#include "report/tune_lines.h"
#include "tonekit/tune_run.h"

namespace tone::kit {

namespace {

std::size_t firstDifference(const Bytes& a, const Bytes& b) {
    const auto [left, right] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return static_cast<std::size_t>(left - a.begin());
}

// Where record `record` (from 1) was written, if it was.
std::optional<TextPlace> recordPlace(const std::vector<TuneEvent>& events, int record) {
    if (record < 1 || static_cast<std::size_t>(record) > events.size()) return std::nullopt;
    return events[static_cast<std::size_t>(record - 1)].at;
}

// A place in toneback's text, which is no file: named in the message.
std::string inTonebackText(TextPlace at) {
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) + " of toneback's text";
}

// Why a round trip is not proven, and the place in the author's file that
// it concerns, when there is one.
struct Unproven {
    Unproven(std::string why, std::optional<TextPlace> at = std::nullopt) : why(std::move(why)), at(at) {}
    std::string why;
    std::optional<TextPlace> at;
};

// "in stream S at byte B (record R)", B counted within the stream. The
// record's place is where `events` wrote it: the author's own text, or,
// with `inToneback`, toneback's text, which the message then names.
Unproven sndDifference(const Bytes& first, std::size_t offset, const std::vector<TuneEvent>& events, bool inToneback) {
    const SndPlace at = sndPlaceOf(first, offset);
    if (at.pastStreams)
        return {"the SND files differ after stream 1 (byte " + std::to_string(offset) + " of the file)"};
    std::string why = "the SND files differ in stream " + std::to_string(at.stream) + " at byte " +
                      std::to_string(at.within) + " (record " + std::to_string(at.record);
    if (at.endMark) return {why + ", the end mark)"};
    const auto place = recordPlace(events, at.record);
    if (!inToneback) return {why + ")", place};
    return {why + (place ? ", " + inTonebackText(*place) : std::string()) + ")"};
}

// "at byte B (record R)": the record whose MIDI bytes hold the byte (a
// rest's length travels with the event after it), at its place in the
// author's text.
Unproven midiDifference(const TuneRun& run, std::size_t offset) {
    std::string why =
        "tonewright's MIDI file of toneback's text differs from toneback's at byte " + std::to_string(offset);
    const auto& events = run.events;
    const auto found = std::upper_bound(events.begin(), events.end(), offset,
                                        [](std::size_t at, const TuneEvent& event) { return at < event.midiEnd; });
    if (found == events.end()) return {why + " (the end of the track)"};
    return {why + " (record " + std::to_string(found - events.begin() + 1) + ")", found->at};
}

// The refusal of a step of the round trip, in the words of its error.
std::string refusal(std::string_view step, const Error& error) {
    std::string text = std::string(step) + " with error " + std::to_string(error.number);
    if (error.kind == Error::Kind::Mml) text += " at " + inTonebackText(TextPlace{error.line(), error.column()});
    return text + ": " + errorMessage(error);
}

void notProven(const std::string& path, const Unproven& unproven) {
    const std::string text = "not proven: " + unproven.why;
    printLine(stderr,
              unproven.at ? diagnosticLine(path, *unproven.at, "error", text) : diagnosticLine(path, "error", text));
}

// A note where the MIDI file of the author's text first differs from the
// handheld's, at the place of the event that holds the byte, saying why
// with the warning there, if there is one.
std::string midiDifferenceNote(const TuneRun& run, std::size_t offset) {
    const auto found = std::upper_bound(run.events.begin(), run.events.end(), offset,
                                        [](std::size_t at, const TuneEvent& event) { return at < event.midiEnd; });
    const std::string differs =
        "the MIDI file of this text differs from the handheld's at byte " + std::to_string(offset) + ": ";
    if (found == run.events.end()) return diagnosticLine(run.path, "note", differs + "the end of the track");
    std::string why = "the handheld plays it otherwise than written (tonekit check says where)";
    for (const PlayWarning& warning : run.playWarnings)
        if (warning.at.line == found->at.line && warning.at.column == found->at.column) why = playWarningText(warning);
    return diagnosticLine(run.path, found->at, "note", differs + why);
}

int verifyMml(const Invocation& invocation, const std::string& path) {
    const TuneRun first = runTune(path, SourceKind::Mml);
    if (first.error) {
        for (const std::string& line : errorLines(first.path, first)) printLine(stderr, line);
        return exitStatusOf(*first.error);
    }
    const TuneRun back = runSndBytes(path, first.snd);
    if (back.error) {
        notProven(path, {refusal("toneback refuses its SND file", *back.error)});
        return kExitSourceError;
    }
    const TuneRun again = runMmlBytes(path, Bytes(back.mml->begin(), back.mml->end()));
    if (again.error) {
        if (const auto lowest = firstUnreturnableNote(first)) {
            printLine(stderr, diagnosticLine(path, *lowest, "error",
                                             "not proven: the lowest note (C- in octave 1): toneback writes it as B "
                                             "in octave 0, which tonewright refuses"));
            return kExitSourceError;
        }
        notProven(path, {refusal("tonewright refuses toneback's text of it", *again.error)});
        return kExitSourceError;
    }
    if (again.snd != first.snd) {
        notProven(path, sndDifference(first.snd, firstDifference(first.snd, again.snd), first.events, false));
        return kExitSourceError;
    }
    // Both runs of toneback's text share the SND file's records, so the
    // places of the author's text name them.
    if (again.midi != back.midi) {
        notProven(path, midiDifference(first, firstDifference(back.midi, again.midi)));
        return kExitSourceError;
    }
    if (first.midi != back.midi) {
        printLine(stderr, midiDifferenceNote(first, firstDifference(first.midi, back.midi)));
    }
    if (!invocation.quiet) printLine(stdout, path + ": round trip proven: SND and MIDI files identical");
    return kExitNormal;
}

int verifySnd(const Invocation& invocation, const std::string& path) {
    const TuneRun first = runTune(path, SourceKind::Snd);
    if (first.error) {
        for (const std::string& line : errorLines(first.path, first)) printLine(stderr, line);
        return exitStatusOf(*first.error);
    }
    const TuneRun again = runMmlBytes(path, Bytes(first.mml->begin(), first.mml->end()));
    if (again.error) {
        notProven(path, {refusal("tonewright refuses toneback's text of it", *again.error)});
        return kExitSourceError;
    }
    // The file as it is stored, less the byte that closing it added: no more
    // of it than the SND file, that byte and one more, which is enough to
    // tell a longer file (a tail of gigabytes takes no memory).
    auto read = readStoredFile(path, again.snd.size() + 2);
    if (!read) {
        printLine(stderr, diagnosticLine(path, read.error()));
        return kExitRuntimeFailure;
    }
    const auto storedBytes = read->whole ? withoutFileEnd(read->bytes) : std::span<const std::uint8_t>(read->bytes);
    const Bytes stored(storedBytes.begin(), storedBytes.end());
    if (again.snd != stored) {
        notProven(path, sndDifference(stored, firstDifference(stored, again.snd), again.events, true));
        return kExitSourceError;
    }
    if (!invocation.quiet) printLine(stdout, path + ": round trip proven: SND file identical");
    return kExitNormal;
}

}  // namespace

int runVerify(const Invocation& invocation) {
    int worst = kExitNormal;
    for (const std::string& path : invocation.files) {
        const auto kind = sourceKindOf(path);
        int status = kExitNormal;
        if (kind == SourceKind::Mml) {
            status = runOneFile(path, [&](const std::string& file) { return verifyMml(invocation, file); });
        } else if (kind == SourceKind::Snd) {
            status = runOneFile(path, [&](const std::string& file) { return verifySnd(invocation, file); });
        } else {
            printError(path, "neither an MML nor an SND file: the name must end in .mml or .snd");
            status = kExitRuntimeFailure;
        }
        worst = std::max(worst, status);
    }
    return worst;
}

}  // namespace tone::kit

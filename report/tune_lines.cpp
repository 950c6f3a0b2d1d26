/*
 * Words what a report holds about a tune: its error with notes, its warnings and its stream sizes.
 * tuneWarnings gathers warnings from the play warnings, the lone line feed and the profile;
 * warningLines later prints those already stored in the report, minus the silenced kinds. The
 * helpers that word a time, a play warning or a note add no place, so that errorLines and
 * warningLine can put the path and position in front.
 */
#include "report/tune_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/note_lengths.h"
#include "snd/snd_format.h"
#include "report/diagnostic_line.h"
#include "common/rounding.h"

namespace tone {

namespace {

// Commas separate the names except before the last, which takes "and": three lengths read "a, b
// and c", two "a and b", one just "a". Each value is an index into lengthNames and must lie within
// it.
std::string lengthList(const std::vector<int>& lengths) {
    std::string text;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        if (i > 0) text += i + 1 == lengths.size() ? " and " : ", ";
        text += lengthNames[lengths[i]];
    }
    return text;
}

}  // namespace

std::string playTimeText(double seconds) {
    // Rounding to whole hundredths comes before the split, so a carry reaches the minutes: 59.996
    // s is 6000 hundredths and reads 1:00.00, not 0:60.00. Negative times count as zero, and
    // minutes run on past an hour, so 3600 s reads 60:00.00.
    const long hundredths = longHalfAway(std::max(0.0, seconds) * 100);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld.%02ld", hundredths / 6000, hundredths / 100 % 60, hundredths % 100);
    return text;
}

// Each kind reads its own fields: a tempo row needs written and played, shared units need k,
// tempoClass, units and alike. k must be a valid index into lengthNames.
std::string playWarningText(const PlayWarning& warning) {
    switch (warning.kind) {
        case PlayWarning::Kind::TempoRow:
            return "T" + std::to_string(warning.written) + ": the handheld plays " + std::to_string(warning.played) +
                   ", the MIDI file " + std::to_string(warning.written);
        case PlayWarning::Kind::SharedUnits:
            return "length " + std::string(lengthNames[warning.k]) + " in tempo class " +
                   std::to_string(warning.tempoClass) + ": the handheld plays it as " + std::to_string(warning.units) +
                   (warning.units == 1 ? " unit" : " units") + ", as long as " + lengthList(warning.alike);
    }
    return {};
}

std::string noteText(const ErrorNote& note) {
    switch (note.kind) {
        case ErrorNote::Kind::LoneLineFeed:
            return "the file's lines end in LF alone; tonewright ends a line at CR: save it with CR LF line ends, "
                   "or run tonekit normalize";
        case ErrorNote::Kind::ByteOrderMark:
            return "the file begins with a UTF-8 byte-order mark, which tonewright does not skip: save it without "
                   "one, or run tonekit normalize";
        case ErrorNote::Kind::Utf8Text:
            return "UTF-8 text outside a comment: the file was saved as UTF-8, not in the Japanese code page "
                   "(CP932); outside comments tonewright reads only its ASCII commands";
        case ErrorNote::Kind::Tab:
            return "a tab: tonewright reads only spaces between commands: replace it with a space, or run tonekit "
                   "normalize";
        case ErrorNote::Kind::FullWidth:
            return "'" + note.character +
                   "' is the full-width form that an input method types; tonewright reads "
                   "only the ASCII '" +
                   std::string(1, note.ascii) + "'";
        case ErrorNote::Kind::CommentAfterCommand:
            return "a comment starts at the beginning of a line: move it onto a line of its own";
    }
    // Reached only for a value that is none of the cases above; the note's text is then empty.
    return {};
}

// The error comes first and its notes follow in their given order, each repeating the error's line
// and column.
std::vector<std::string> errorLines(std::string_view path, const Error& error, const std::vector<ErrorNote>& notes) {
    std::vector<std::string> lines = {diagnosticLine(path, error)};
    for (const ErrorNote& note : notes)
        lines.push_back(diagnosticLine(path, TextPlace{error.line(), error.column()}, "note", noteText(note)));
    return lines;
}

std::vector<std::string> errorLines(std::string_view path, const TuneReport& report) {
    if (!report.error) return {};
    return errorLines(path, *report.error, report.notes);
}

// The order of the blocks is the order of the result: warnings with a place in the text come
// before those on the whole tune. A report with an error gives none.
std::vector<TuneWarning> tuneWarnings(const TuneReport& run) {
    std::vector<TuneWarning> warnings;
    if (run.error) return warnings;
    // The mark ends one column after the line feed, so it covers that byte alone: a feed in column
    // 12 gives an end of 13.
    if (run.loneLineFeed)
        warnings.push_back({WarningKind::LfComment, run.loneLineFeed, run.loneLineFeed->column + 1,
                            "a line feed without CR does not end the line: this comment runs on to the next CR, over "
                            "the lines after it; save the file with CR LF line ends, or run tonekit normalize"});
    for (const PlayWarning& warning : run.playWarnings)
        warnings.push_back(
            {warning.kind == PlayWarning::Kind::TempoRow ? WarningKind::TempoRow : WarningKind::SameUnits, warning.at,
             warning.endColumn, playWarningText(warning)});
    // The last two checks need the profile; without it the warnings gathered so far still go back.
    if (!run.profile) return warnings;
    // The difference must exceed the longest unit, in either direction. With a unit of 0.02 s,
    // 60.00 against 60.03 warns and 60.00 against 60.01 does not.
    if (std::abs(run.profile->handheldSeconds - run.midiSeconds) > run.profile->longestUnitSeconds)
        warnings.push_back({WarningKind::PlayTime, std::nullopt, 0,
                            "the handheld plays the tune in " + playTimeText(run.profile->handheldSeconds) +
                                ", the MIDI file in " + playTimeText(run.midiSeconds)});
    for (int stream = 0; stream < 2; ++stream) {
        const std::size_t bytes = run.profile->streamBytes[stream];
        if (!nearlyFull(bytes)) continue;
        warnings.push_back({WarningKind::StreamFull, std::nullopt, 0,
                            "stream " + std::to_string(stream) + " is " + std::to_string(percentFull(bytes)) +
                                "% full (" + std::to_string(bytes) + " of " + std::to_string(snd::kStreamCapacity) +
                                " bytes)"});
    }
    return warnings;
}

// The kind's name closes the line in brackets. A warning without a place gets the form that has
// only the path.
std::string warningLine(std::string_view path, const TuneWarning& warning) {
    const std::string text = warning.text + " [" + std::string(warningKindName(warning.kind)) + "]";
    return warning.at ? diagnosticLine(path, *warning.at, "warning", text) : diagnosticLine(path, "warning", text);
}

// Silencing happens here, at printing, so the report itself keeps every warning it holds.
std::vector<std::string> warningLines(std::string_view path, const TuneReport& run, WarningKinds silenced) {
    std::vector<std::string> lines;
    for (const TuneWarning& warning : run.warnings)
        if (!silenced.has(warning.kind)) lines.push_back(warningLine(path, warning));
    return lines;
}

std::string capacityText(const SndProfile& profile) {
    std::string text;
    for (int stream = 0; stream < 2; ++stream) {
        if (stream > 0) text += ", ";
        const std::size_t bytes = profile.streamBytes[stream];
        text += "stream " + std::to_string(stream) + ": " + std::to_string(bytes) + " of " +
                std::to_string(snd::kStreamCapacity) + " bytes (" + std::to_string(percentFull(bytes)) + "%)";
    }
    return text;
}

}  // namespace tone

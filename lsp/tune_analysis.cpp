/*
 * Runs a tune once, when the object is built, and keeps what the editor's requests need:
 * soundings_, which ties each tempo, note and rest to its text, its time and its SND and MIDI
 * bytes, and diagnostics_, with the fixes they offer. hover, fixesIn and midiFrom then answer from
 * these without running the tune again, apart from the length hover, which analyses a tiny tune of
 * its own. Inside, columns are bytes of the line; a client's position is converted on the way in
 * by columnAt and a range on the way out by rangeOf.
 */
#include "lsp/tune_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "common/cp932.h"
#include "common/note_lengths.h"
#include "lsp/mml_words.h"
#include "report/mml_run.h"
#include "report/tune_lines.h"
#include "report/warning_kind.h"
#include "smf/smf_writer.h"
#include "snd/snd_format.h"
#include "snd/snd_profile.h"
#include "snd/snd_record_walk.h"

namespace tone::lsp {

namespace {

std::string hexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    // Two digits and the terminating zero fit; 0x30 0x0F becomes "30 0F".
    char pair[4];
    for (const std::uint8_t byte : bytes) {
        std::snprintf(pair, sizeof pair, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += pair;
    }
    return text;
}

// A note's or rest's units in stream 0: 16 for each continuation pair and
// its last pair's length byte, which writes 16 as 0 (0x30 for a note).
int unitsOf(const SndRecord& record) {
    // A note with one continuation and a last byte of 0x38 has 16 + 8 = 24 units; with 0x30 and no
    // continuation it has 16.
    int last = record.lengthCode.last;
    if (record.kind == SndRecord::Kind::Note) last -= 0x30;
    return record.lengthCode.continuations * 16 + (last == 0 ? 16 : last);
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", seconds);
    return text;
}

std::string unitsText(int units) { return std::to_string(units) + (units == 1 ? " unit" : " units"); }

// The number written after a command letter, as the scanner reads it: a
// command without digits reads 0.
long numberIn(std::string_view word) {
    // `word` must hold at least the letter, since substr(1) throws on an empty view. The cap is
    // applied at each digit, so a long row of digits cannot overflow.
    long value = 0;
    for (const char c : word.substr(1)) {
        if (c < '0' || c > '9') break;
        value = std::min(value * 10 + (c - '0'), 100000L);
    }
    return value;
}

}  // namespace

// report_ is made from text_, so text_ has to be declared before it in the class: members are
// initialized in the order of their declaration.
TuneAnalysis::TuneAnalysis(std::string_view utf8, PositionEncoding encoding)
    : text_(utf8, encoding), report_(runMml(text_.fileBytes())) {
    findSoundings();
    addError();
    addWarnings();
}

// Takes byte columns and gives the client's units, so callers must not pass it a column that was
// converted already.
Range TuneAnalysis::rangeOf(std::size_t line, std::size_t start, std::size_t end) const {
    return {{line, text_.unitsAt(line, start)}, {line, text_.unitsAt(line, end)}};
}

// Steps through the run's events and the records of the SND streams together, one record for one
// event, and carries the tempo, the clock and the byte offsets from one to the next. A refused
// tune, or one without a profile, leaves soundings_ empty.
void TuneAnalysis::findSoundings() {
    if (!report_.accepted() || !report_.profile) return;
    const std::size_t size0 = report_.profile->streamBytes[0];
    const std::span<const std::uint8_t> snd(report_.snd);
    // first() and subspan() need a size within the span, so a stream 0 said to be longer than the
    // data ends the work here.
    if (size0 > snd.size()) return;
    SndRecordWalk walk({snd.first(size0), snd.subspan(size0)});
    // What holds until the first tempo record; notes written before any tempo take these values.
    int divisor = kDivisorBeforeAnyRow;
    int rowTempo = 120;
    int tempoClass = 0;
    double clock = 0;
    std::array<std::size_t, 2> sndStart{};
    std::size_t midiStart = SmfWriter::kPrefixSize;
    soundings_.reserve(report_.events.size());
    for (const TuneEvent& event : report_.events) {
        // The walk must advance once for each event, or the records would be matched to the wrong
        // text.
        const auto record = walk.nextRecord();
        if (!record || record->kind == SndRecord::Kind::End) break;
        Sounding sounding;
        // Events count lines and columns from 1, soundings from 0: column 5 with an end column of
        // 8 becomes bytes 4 to 7. An end not past the start is moved to one byte after it, so that
        // a position can still hit the sounding.
        sounding.line = static_cast<std::size_t>(event.at.line - 1);
        sounding.start = static_cast<std::size_t>(event.at.column - 1);
        // The run knows where each event's command ends (a column just after it, from 1).
        sounding.end =
            std::max(static_cast<std::size_t>(std::max<std::int64_t>(event.endColumn - 1, 0)), sounding.start + 1);
        sounding.record = *record;
        // Done before the copies below, so that a tempo's own sounding already shows the row it
        // sets.
        if (record->kind == SndRecord::Kind::Tempo) {
            divisor = record->divisor;
            rowTempo = record->tempo();
            tempoClass = record->tempoClass();
        } else {
            sounding.units = unitsOf(*record);
        }
        sounding.divisor = divisor;
        sounding.rowTempo = rowTempo;
        sounding.tempoClass = tempoClass;
        sounding.startSeconds = clock;
        // 16 units at a divisor of 8 last 16 * 8 / 64 = 2 seconds. The 64.0 keeps the fraction
        // that a division of integers would drop.
        sounding.seconds = sounding.units * divisor / 64.0;
        clock += sounding.seconds;
        // sndEnd holds an end offset for each stream, counted from that stream's start; stream 1
        // follows stream 0 in the data, hence the size0 added below. An event's bytes run from the
        // previous event's end to its own.
        sounding.snd[0].assign(snd.begin() + sndStart[0], snd.begin() + event.sndEnd[0]);
        sounding.snd[1].assign(snd.begin() + size0 + sndStart[1], snd.begin() + size0 + event.sndEnd[1]);
        sndStart = event.sndEnd;
        sounding.midiStart = midiStart;
        sounding.midiEnd = event.midiEnd;
        midiStart = event.midiEnd;
        soundings_.push_back(std::move(sounding));
    }
}

// Turns the run's error into one diagnostic; its notes and, for an octave out of range, the
// command before it supply the fixes.
void TuneAnalysis::addError() {
    if (!report_.error) return;
    const Error& error = *report_.error;
    Diagnostic diagnostic;
    diagnostic.number = error.number;
    diagnostic.message = cp932ToUtf8(displayErrorText(error));
    // An error of another kind than Mml has no place in the text and stays at the start of the
    // first line.
    std::size_t line = 0, column = 0;
    if (error.kind == Error::Kind::Mml) {
        // Clamped before the cast, because a negative number would become a huge unsigned one.
        line = static_cast<std::size_t>(std::max<std::int64_t>(error.line() - 1, 0));
        column = static_cast<std::size_t>(std::max<std::int64_t>(error.column() - 1, 0));
    }
    diagnostic.range = rangeOf(line, column, text_.characterEnd(line, column));
    for (const ErrorNote& note : report_.notes) {
        diagnostic.notes.push_back(noteText(note));
        if (note.kind == ErrorNote::Kind::Tab)
            diagnostic.fixes.push_back({"Replace the tab with a space", diagnostic.range, " "});
        if (note.kind == ErrorNote::Kind::FullWidth)
            diagnostic.fixes.push_back(
                {"Replace '" + note.character + "' with the ASCII '" + std::string(1, note.ascii) + "'",
                 diagnostic.range, std::string(1, note.ascii)});
    }
    if (error.kind == Error::Kind::Mml && error.number == error_number::kBadOctave) {
        // The octave is refused past the command that set it or stepped out of range.
        const std::string_view bytes = text_.lineBytes(line);
        for (const MmlWord& word : mmlWords(bytes)) {
            // The error's column, counted from 0, is the end of the guilty command: in "O9C" it is
            // 2, where the word O9 ends and C begins.
            if (word.end != column) continue;
            const Range where = rangeOf(line, word.start, word.end);
            if (word.command == '<' || word.command == '>') {
                diagnostic.fixes.push_back(
                    {std::string("Remove the step ") + word.command + " out of octaves 1 to 5", where, ""});
            } else if (word.command == 'O') {
                // O9 becomes O5 and O0 becomes O1; an O without digits reads as 0 and so becomes
                // O1 too.
                const long octave = std::clamp(numberIn(bytes.substr(word.start, word.end - word.start)), 1L, 5L);
                // The letter is taken from the text, so "o9" is replaced by "o5" and keeps its
                // case.
                const std::string replacement = std::string(1, bytes[word.start]) + std::to_string(octave);
                diagnostic.fixes.push_back(
                    {"Write " + replacement + ", the nearest octave there is", where, replacement});
            }
        }
    }
    diagnostics_.push_back(std::move(diagnostic));
}

void TuneAnalysis::addWarnings() {
    if (!report_.accepted()) return;
    // Covers the first line alone; it is the place of the figures and of warnings that name no
    // position.
    const Range wholeTune = rangeOf(0, 0, text_.lineBytes(0).size());
    // Each warning of the run, with its kind as the code; one at a place
    // covers what the run marks there (a whole tempo, note or rest).
    for (const TuneWarning& warning : report_.warnings) {
        Diagnostic diagnostic;
        diagnostic.severity = Severity::Warning;
        diagnostic.kind = std::string(warningKindName(warning.kind));
        diagnostic.message = warning.text;
        diagnostic.range = wholeTune;
        // Columns go from counting from 1 to counting from 0: column 5 with an end column of 9
        // marks bytes 4 to 8. Without an end past its start, the warning marks one byte.
        if (warning.at) {
            const auto line = static_cast<std::size_t>(warning.at->line - 1);
            const auto column = static_cast<std::size_t>(warning.at->column - 1);
            const std::size_t end =
                warning.endColumn > warning.at->column ? static_cast<std::size_t>(warning.endColumn - 1) : column + 1;
            diagnostic.range = rangeOf(line, column, end);
        }
        // The tempo to write is in the play warnings, so the one at the same line and column is
        // looked up.
        if (warning.kind == WarningKind::TempoRow && warning.at)
            for (const PlayWarning& tempo : report_.playWarnings)
                if (tempo.kind == PlayWarning::Kind::TempoRow && tempo.at.line == warning.at->line &&
                    tempo.at.column == warning.at->column) {
                    // The written letter, in its own case, with the played number: "t125" played
                    // as 120 gives "t120".
                    const std::string replacement =
                        std::string(1, text_.lineBytes(diagnostic.range.start.line)[tempo.at.column - 1]) +
                        std::to_string(tempo.played);
                    diagnostic.fixes.push_back(
                        {"Write " + replacement + ", the tempo the handheld plays", diagnostic.range, replacement});
                }
        diagnostics_.push_back(std::move(diagnostic));
    }
    // The warnings above are published even without a profile; the figures need one.
    if (!report_.profile) return;
    const SndProfile& profile = *report_.profile;
    Diagnostic figures;
    figures.range = wholeTune;
    figures.severity = Severity::Information;
    figures.kind = kTuneFigures;
    figures.message = capacityText(profile) + "; plays " + playTimeText(profile.handheldSeconds) +
                      " on the handheld, " + playTimeText(report_.midiSeconds) + " in the MIDI file";
    diagnostics_.push_back(std::move(figures));
}

// Explains the sounding whose bytes hold the position; where there is none, lengthHover tries the
// position as an L command.
std::optional<Hover> TuneAnalysis::hover(Position at) const {
    const std::size_t column = text_.columnAt(at.line, at.character);
    const auto found = std::find_if(soundings_.begin(), soundings_.end(), [&](const Sounding& s) {
        return s.line == at.line && column >= s.start && column < s.end;
    });
    if (found == soundings_.end()) return lengthHover(at.line, column);
    const Sounding& s = *found;
    const std::string_view line = text_.lineBytes(s.line);
    // The line's bytes are CP932 and the hover's text is UTF-8, so they are converted before being
    // shown.
    const std::string written = cp932ToUtf8(line.substr(s.start, s.end - s.start));
    std::string text = "**" + written + "**";
    const std::string row = "T" + std::to_string(s.rowTempo) + " (tempo class " + std::to_string(s.tempoClass) +
                            ", a unit lasts " + std::to_string(s.divisor) + "/64 s)";
    switch (s.record.kind) {
        case SndRecord::Kind::Tempo: {
            // The number in the text and the tempo of the row can differ; the second sentence
            // names the MIDI file's tempo when they do.
            const long writtenTempo = numberIn(line.substr(s.start, s.end - s.start));
            text += ": tempo " + std::to_string(writtenTempo) + "\n\nThe handheld plays the row " + row;
            text += writtenTempo == s.rowTempo ? "." : "; the MIDI file plays " + std::to_string(writtenTempo) + ".";
            break;
        }
        case SndRecord::Kind::Note:
            text += ": note, MIDI note " + std::to_string(s.record.pitchCode + snd::kPitchOffset);
            [[fallthrough]];
        case SndRecord::Kind::Rest:
            // A note falls through to here and has its own words already, so this is added for a
            // rest alone.
            if (s.record.kind == SndRecord::Kind::Rest) text += ": rest";
            text += "\n\nThe handheld plays " + unitsText(s.units) + " at " + row + ": " + secondsText(s.seconds) +
                    ", from " + playTimeText(s.startSeconds) + ".";
            break;
        // findSoundings stops at the end record before storing it, so no sounding has this kind.
        case SndRecord::Kind::End: break;
    }
    text += "\n\nSND stream 0: `" + hexBytes(s.snd[0]) + "`, stream 1: `" + hexBytes(s.snd[1]) + "`";
    return Hover{rangeOf(s.line, s.start, s.end), std::move(text)};
}

std::optional<Hover> TuneAnalysis::lengthHover(std::size_t line, std::size_t column) const {
    if (!report_.accepted()) return std::nullopt;
    const std::string_view bytes = text_.lineBytes(line);
    // Kept in a variable because `word` points into it.
    const auto words = mmlWords(bytes);
    const MmlWord* word = wordAt(words, column);
    if (!word || word->command != 'L') return std::nullopt;
    const std::string written(bytes.substr(word->start, word->end - word->start));
    // What a note of this length plays as at the tempo then in force: the
    // scanner itself reads it, in a tune of that tempo and one note.
    std::string probe;
    // Soundings are in the order of the text, so the last tempo kept before the break is the one
    // in force at the L command.
    for (const Sounding& s : soundings_) {
        if (s.line > line || (s.line == line && s.start > word->start)) break;
        if (s.record.kind == SndRecord::Kind::Tempo)
            probe = std::string(text_.lineBytes(s.line).substr(s.start, s.end - s.start)) + " ";
    }
    // "L8." after "T120" gives the probe "T120 C8.". A bare L gives a C without a number.
    probe += "C" + written.substr(1) + "\n";
    // The constructor does not call hover, so this analysis does not start another. A probe with a
    // tempo has two soundings, which is why the note is read from the back.
    const TuneAnalysis note(probe);
    std::string text = "**" + written + "**: the length of the notes and rests that give none";
    if (note.soundings().empty() || note.soundings().back().record.kind != SndRecord::Kind::Note) {
        text += "\n\nNo note or rest has this length: one that takes it is refused with error 10.";
    } else {
        const Sounding& s = note.soundings().back();
        // The index is checked before it is used on the table of names; one outside it shows as
        // "?".
        const int k = lengthIndexNamed(SndRecord::Kind::Note, s.record.lengthCode.notation);
        text += ", " + std::string(k >= 0 && k < kLengthCount ? lengthNames[k] : "?") +
                "\n\nThe handheld plays a note of it as " + unitsText(s.units) + " at T" + std::to_string(s.rowTempo) +
                " (tempo class " + std::to_string(s.tempoClass) + "): " + secondsText(s.seconds) + ".";
    }
    return Hover{rangeOf(line, word->start, word->end), std::move(text)};
}

// Because touching counts, a bare cursor at column 6 still gets the fixes of a diagnostic that
// covers 4 to 6.
std::vector<Fix> TuneAnalysis::fixesIn(Range range) const {
    std::vector<Fix> fixes;
    for (const Diagnostic& diagnostic : diagnostics_) {
        // Touching: neither ends before the other starts.
        if (diagnostic.range.end < range.start || range.end < diagnostic.range.start) continue;
        fixes.insert(fixes.end(), diagnostic.fixes.begin(), diagnostic.fixes.end());
    }
    return fixes;
}

// Builds a MIDI file that starts at the first note ending after the position: one inside a note
// starts with that whole note, one on a rest with the next note. After the last note there is
// nothing to play.
std::optional<std::vector<std::uint8_t>> TuneAnalysis::midiFrom(Position at) const {
    const std::size_t column = text_.columnAt(at.line, at.character);
    const auto first = std::find_if(soundings_.begin(), soundings_.end(), [&](const Sounding& s) {
        return s.record.kind == SndRecord::Kind::Note && (s.line > at.line || (s.line == at.line && s.end > column));
    });
    if (first == soundings_.end()) return std::nullopt;
    std::vector<std::uint8_t> track;
    // The tempo in force: the set-tempo event of the last tempo before it.
    for (auto before = first; before != soundings_.begin();) {
        // Stepping back before reading keeps the iterator off `first` and within the vector; the
        // nearest tempo ends the search whether or not its bytes are found.
        --before;
        if (before->record.kind != SndRecord::Kind::Tempo) continue;
        const std::span<const std::uint8_t> bytes(report_.midi.data() + before->midiStart,
                                                  before->midiEnd - before->midiStart);
        // The event is FF 51 03 and three bytes of tempo, so six bytes must remain. Without a
        // tempo before the note, `track` stays empty and a player uses MIDI's default of 120 beats
        // a minute.
        for (std::size_t i = 0; i + 6 <= bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0x51 && bytes[i + 2] == 0x03) {
                track = {0x00, 0xFF, 0x51, 0x03, bytes[i + 3], bytes[i + 4], bytes[i + 5]};
                break;
            }
        break;
    }
    // The note's own events on, without the rests before it: its delta time
    // (a variable-length quantity) becomes 0.
    std::size_t from = first->midiStart;
    while (from < first->midiEnd && (report_.midi[from] & 0x80)) ++from;
    // `from` is now on the last byte of the delta time, the first with its high bit clear. For a
    // delta of 81 40 it is on the 40; this single zero replaces both bytes, and the copy starts
    // just after them.
    track.push_back(0x00);
    track.insert(track.end(), report_.midi.begin() + static_cast<std::ptrdiff_t>(from + 1), report_.midi.end());
    return SmfWriter::fileBytes(track);
}

}  // namespace tone::lsp

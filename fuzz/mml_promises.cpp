/*
 * Translates one text in memory, whole and byte by byte, and holds the two results against each
 * other. An error must then be of a known kind and lie within the text; a success has its SND
 * records decoded and compared with the notes and tempos read from the MIDI bytes. Both ways end
 * in the file step, which runs the shell's conversion on the same text and measures it against the
 * same core result. The first check that fails returns its message and the rest are skipped.
 */
#include "fuzz/mml_promises.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fuzz/conversions.h"
#include "fuzz/diagnostic_promises.h"
#include "fuzz/lone_line_feed_pass.h"
#include "fuzz/memory_file_system.h"
#include "fuzz/midi_file_check.h"
#include "system/scratch_file.h"
#include "fuzz/snd_file_check.h"
#include "snd/code_tables.h"
#include "common/note_lengths.h"
#include "report/mml_run.h"
#include "shell/mml_conversion.h"
#include "shell/conversion_view.h"
#include "shell/progress_fill.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_format.h"

namespace tone::fuzz {

namespace {

// Table entries are fractions of a whole note held in single precision, so one such as 1/3 is not
// exact. Rounding to the nearest tick absorbs that, where cutting off could lose a tick.
std::uint32_t ticksOf(int k) {
    return static_cast<std::uint32_t>(std::lround(double{smf::kTicksPerWholeNote} * noteLengthTable[k]));
}

// The MIDI note events that the SND records stand for: a note sounds for
// four fifths of its length, a rest only delays what follows.
std::vector<TimedNote> timelineOf(const std::vector<SndEvent>& events) {
    std::vector<TimedNote> notes;
    std::uint32_t tick = 0;
    for (const SndEvent& event : events) {
        if (event.kind == SndEvent::Kind::Tempo) continue;
        const std::uint32_t length = ticksOf(event.k);
        if (event.kind == SndEvent::Kind::Note) {
            const auto note = static_cast<std::uint8_t>(event.pitchCode + 22);
            notes.push_back({tick, note, true});
            // Multiplying before dividing keeps the fraction exact until the end: a quarter of 480
            // ticks gives 1920 / 5 = 384, and any remainder is dropped.
            notes.push_back({tick + length * 4 / 5, note, false});
        }
        // The full length is added, not the sounding part, so the last fifth of a note is silence
        // before the next event.
        tick += length;
    }
    // Matches the end-of-track entry that noteTimeline puts last, so a rest at the end of the tune
    // is compared too.
    notes.push_back({tick, 0, false});
    return notes;
}

// Each MIDI tempo event is the written tempo; each SND tempo record the row
// nearest to it.
std::optional<std::string> checkTempos(const std::vector<SndEvent>& events, std::span<const std::uint8_t> midi) {
    const auto micros = tempoEvents(midi);
    std::vector<int> rows;
    for (const SndEvent& event : events)
        if (event.kind == SndEvent::Kind::Tempo) rows.push_back(event.tempo);
    // Must come before the loop, which uses one index for both lists.
    if (rows.size() != micros.size()) return "the SND and MIDI files hold different numbers of tempo changes";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Turns microseconds per quarter note back into quarter notes per minute: 500000 gives
        // 120. Since the rounding would hide a small deviation, the tempo is encoded again below
        // and must give the same three bytes.
        const int written = static_cast<int>(std::lround(60e6 / micros[i]));
        const auto bytes = MidiTrackBuilder::tempoBytes(written);
        if ((std::uint32_t{bytes[0]} << 16 | std::uint32_t{bytes[1]} << 8 | bytes[2]) != micros[i])
            return "a MIDI tempo event that is no written tempo";
        const TempoRow* row = nearestTempoRow(written);
        if (!row || row->tempo != rows[i])
            return "tempo " + std::to_string(written) + " got the row for " + std::to_string(rows[i]);
    }
    return std::nullopt;
}

// The shell's step on a real file descriptor, outputs in memory: an error
// creates nothing; success writes exactly the core's bytes, each file closed
// with 0x1A, and leaves no temporary behind.
std::optional<std::string> checkFileStep(std::span<const std::uint8_t> text, const MmlConversion& core) {
    // One scratch file serves every call, so calls must not overlap.
    static ScratchFile source;
    source.put(text);
    MemoryFileSystem memory;
    QuietView view;
    const ConversionPaths paths = mmlConversionPaths(source.path());
    const auto result = convertMmlFile(paths, view, memory);
    // An empty source is judged apart from the core's result: the file step has to refuse it with
    // a system error, whatever the core made of the empty text. For other texts the errors are
    // compared only when both sides failed.
    if (text.empty()) {
        if (result || result.error().kind != Error::Kind::System) return "an empty source was not refused";
    } else if (result.has_value() != core.result.has_value() || (!result && result.error() != core.result.error())) {
        return "the file step and the core disagree";
    }
    if (!result) {
        // The count never falls, so even a temporary that was made and removed again shows here.
        if (memory.temporariesCreated() != 0) return "an output was begun after " + describe(result.error());
        return std::nullopt;
    }
    Bytes snd = core.snd;
    Bytes midi = core.midi;
    snd.push_back(0x1A);
    midi.push_back(0x1A);
    // Exactly two entries, both found by name below, leave no room for a forgotten temporary.
    if (memory.files().size() != 2 || memory.anyOpen()) return "other files than the two outputs were left";
    const auto sndFile = memory.files().find(paths.firstOutput);
    const auto midiFile = memory.files().find(paths.midi);
    if (sndFile == memory.files().end() || sndFile->second != snd) return "the SND file is not the core's bytes";
    if (midiFile == memory.files().end() || midiFile->second != midi) return "the MIDI file is not the core's bytes";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkMmlPromises(std::span<const std::uint8_t> text) {
    const MmlConversion whole = translateText(text);
    const MmlConversion bytewise = translateText(text, 1);
    // The SND and MIDI bytes are compared after an error as well, so both ways of reading must
    // also stop with equal output.
    if (whole.result.has_value() != bytewise.result.has_value() ||
        (!whole.result && whole.result.error() != bytewise.result.error()) || whole.snd != bytewise.snd ||
        whole.midi != bytewise.midi)
        return "reading the text a byte at a time changes the result";
    if (const auto broken = checkDiagnosticPromises(runMml(text))) return broken;

    if (!whole.result) {
        const Error& error = whole.result.error();
        if (error.kind != Error::Kind::Mml) return "MML text gave an error that is not an MML fault";
        using namespace error_number;
        static constexpr int kNumbers[] = {kIllegal,       kBadTempo,  kBadOctave, kNoteOutOfRange,
                                           kBadXParameter, kBadLength, kTooLarge};
        if (std::find(std::begin(kNumbers), std::end(kNumbers), error.number) == std::end(kNumbers))
            return "an MML error of no known number: " + describe(error);
        // Only the carriage return, 13, counts as a line end, so "C", CR, LF, "D" has two lines.
        // The column bound is loose: the size of the whole text plus one, which leaves room for an
        // error found just past the last byte.
        const auto lines = 1 + std::count(text.begin(), text.end(), std::uint8_t{13});
        if (error.line() < 1 || error.line() > lines || error.column() < 1 ||
            error.column() > static_cast<std::int64_t>(text.size()) + 1)
            return "the error names a place outside the text: " + describe(error);
        if (error.text.empty()) return "an error without its text";
        return checkFileStep(text, whole);
    }

    SpanSource again(text);
    const auto loneLineFeed = firstLoneLineFeed(again);
    // There are two layers here: the outer one tells whether the second pass succeeded, the inner
    // one whether it met a lone line feed. Line and column are compared only once both passes are
    // known to have found one.
    if (!loneLineFeed || loneLineFeed->has_value() != whole.loneLineFeed.has_value() ||
        (whole.loneLineFeed &&
         ((*loneLineFeed)->line != whole.loneLineFeed->line || (*loneLineFeed)->column != whole.loneLineFeed->column)))
        return "the lone line feed found on the way is not the one a second pass finds";

    const auto events = checkSndFile(whole.snd);
    if (!events) return "SND file: " + events.error();
    // Has to stand before the comparisons below, because noteTimeline and tempoEvents may only be
    // given a file that this check accepted.
    if (const auto broken = checkMidiFile(whole.midi)) return "MIDI file: " + *broken;
    if (timelineOf(*events) != noteTimeline(whole.midi)) return "the SND and MIDI files tell different tunes";
    if (const auto broken = checkTempos(*events, whole.midi)) return broken;
    // The fill starts two steps in and grows by a step a byte; the line ends
    // are not counted, so it stays within 20 + 300 and two steps, give or
    // take a pixel for the single-precision sums of the line widths.
    constexpr float kRoundingSlack = 1.0f;
    const float step = progressStepFor(text.size());
    // Without a drawing there is no lowest or highest edge to judge. With a step of 2 pixels the
    // upper limit is 320 + 4 + 1 = 325.
    if (whole.progress.drawings > 0 &&
        (whole.progress.lowest < 20.0f || whole.progress.highest > 320.0f + 2.0f * step + kRoundingSlack))
        return "the progress fill left the bar: " + std::to_string(whole.progress.lowest) + " to " +
               std::to_string(whole.progress.highest);
    return checkFileStep(text, whole);
}

}  // namespace tone::fuzz

#include "fuzz/snd_promises.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "common/number_text.h"
#include "common/texts.h"
#include "fuzz/conversions.h"
#include "fuzz/diagnostic_promises.h"
#include "fuzz/memory_file_system.h"
#include "fuzz/midi_file_check.h"
#include "system/scratch_file.h"
#include "fuzz/snd_file_check.h"
#include "report/snd_run.h"
#include "snd/code_tables.h"
#include "shell/snd_conversion.h"
#include "shell/conversion_view.h"
#include "snd/snd_reader.h"
#include "snd/snd_record_walk.h"

namespace tone::fuzz {

namespace {

constexpr int kHighestMmlTempo = 1279;
constexpr std::uint8_t kLowestReadNote = 47;    // pitch code 25
constexpr std::uint8_t kHighestReadNote = 107;  // pitch code 85; 86 is the rest code

bool sameOutcome(const SndConversion& a, const SndConversion& b) {
    const auto same = [](const std::expected<void, Error>& x, const std::expected<void, Error>& y) {
        return x.has_value() == y.has_value() && (x || x.error() == y.error());
    };
    if (!same(a.loaded, b.loaded)) return false;
    if (!a.loaded) return true;
    return same(a.result, b.result) && a.streams == b.streams && a.text == b.text && a.midi == b.midi;
}

// toneback's text: lines of capital letters, digits, "+", ".", "<", ">" and
// the space of a tempo line, each ended by CR LF; a line of notes and rests
// at most 79 bytes long.
std::optional<std::string> checkTextStyle(std::string_view text) {
    while (!text.empty()) {
        const auto end = text.find("\r\n");
        if (end == std::string_view::npos) return "a line without CR LF";
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 2);
        if (line.empty()) return "an empty line";
        const bool tempoLine = line[0] == 'T';
        if (!tempoLine && line.size() > 79) return "a line of " + std::to_string(line.size()) + " bytes";
        for (const char c : line)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '<' || c == '>' ||
                  (c == ' ' && tempoLine)))
                return "a byte that toneback never writes: " + std::to_string(static_cast<unsigned char>(c));
    }
    return std::nullopt;
}

bool hasTempoAbove(std::string_view text, int limit) {
    for (std::size_t at = 0; (at = text.find('T', at)) != std::string_view::npos; ++at)
        if (at == 0 || text[at - 1] == '\n')
            if (std::atoi(std::string(text.substr(at + 1, 6)).c_str()) > limit) return true;
    return false;
}

// toneback writes the lowest pitch code, 25, in octave 0, and nothing else
// there: the octave line of a first note, or octave-down marks.
bool refusesOctaveZero(const Error& error) {
    return error.number == error_number::kBadOctave && error.text == std::string(texts::kMmlBadOctave) + "\r" +
                                                                         std::string(texts::kMmlOctaveLabel) +
                                                                         numberToText(std::int64_t{0});
}

// Whether some tempo record's class is not the class of the table row that
// tonewright chooses for its tempo: the text then encodes the notes after it
// in the other class, whose long lengths take other numbers of bytes.
bool classDiffersFromTable(std::span<const std::uint8_t> file) {
    SpanSource source(file);
    const auto reader = std::make_unique<SndReader>();
    if (!reader->load(source)) return false;
    SndRecordWalk walk(*reader);
    for (;;) {
        const auto record = walk.nextRecord();
        if (!record || record->kind == SndRecord::Kind::End) return false;
        if (record->kind != SndRecord::Kind::Tempo) continue;
        const TempoRow* chosen = nearestTempoRow(record->tempo());
        if (!chosen || chosen->tempoClass() != record->tempoClass()) return true;
    }
}

// tonewright must accept what toneback wrote, but for the two things the
// MML cannot say, and then play the same notes at the same times.
std::optional<std::string> checkTextReadsBack(std::span<const std::uint8_t> file, const SndConversion& back) {
    const MmlConversion forth = translateText(bytesOf(back.text));
    if (!forth.result) {
        const Error& error = forth.result.error();
        if (refusesOctaveZero(error)) return std::nullopt;
        if (error.number == error_number::kBadTempo && hasTempoAbove(back.text, kHighestMmlTempo)) return std::nullopt;
        if (error.number == error_number::kTooLarge && classDiffersFromTable(file)) return std::nullopt;
        return "tonewright refuses toneback's text: " + describe(error);
    }
    if (!back.result) return std::nullopt;
    if (noteTimeline(forth.midi) != noteTimeline(back.midi)) return "toneback's text plays other notes than the file";
    // A file just as tonewright writes it comes back byte for byte, unless it
    // holds the lowest pitch code, whose octave 0 tonewright refuses.
    const auto end = !file.empty() && file.back() == 0x1A ? file.size() - 1 : file.size();
    const auto records = checkSndFile(file.first(end));
    if (records && forth.snd != Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(end)))
        return "a file as tonewright writes it does not come back the same";
    return std::nullopt;
}

// The shell's step, outputs in memory. A file that does not load creates
// nothing; after a fault in the records the MML file holds the lines
// written, closed with 0x1A, and there is no MIDI file; after success both.
std::optional<std::string> checkFileStep(std::span<const std::uint8_t> file, const SndConversion& core) {
    static ScratchFile source;
    source.put(file);
    MemoryFileSystem memory;
    QuietView view;
    const ConversionPaths paths = sndConversionPaths(source.path());
    const auto result = convertSndFile(paths, view, memory);
    if (file.empty()) {
        if (result || memory.temporariesCreated() != 0) return "an empty source was not refused";
        return std::nullopt;
    }
    const auto& expected = core.loaded ? core.result : core.loaded;
    if (result.has_value() != expected.has_value() || (!result && result.error() != expected.error()))
        return "the file step and the core disagree";
    if (memory.anyOpen()) return "a file was left open";
    if (!core.loaded) {
        if (memory.temporariesCreated() != 0) return "an output was begun for a file that did not load";
        return std::nullopt;
    }
    Bytes mml(core.text.begin(), core.text.end());
    mml.push_back(0x1A);
    const auto mmlFile = memory.files().find(paths.firstOutput);
    if (mmlFile == memory.files().end() || mmlFile->second != mml) return "the MML file is not the lines written";
    if (!result) {
        if (memory.files().size() != 1) return "a MIDI file was written after " + describe(result.error());
        return std::nullopt;
    }
    Bytes midi = core.midi;
    midi.push_back(0x1A);
    const auto midiFile = memory.files().find(paths.midi);
    if (memory.files().size() != 2 || midiFile == memory.files().end() || midiFile->second != midi)
        return "the MIDI file is not the core's bytes";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkSndPromises(std::span<const std::uint8_t> file) {
    const SndConversion whole = convertFile(file);
    if (!sameOutcome(whole, convertFile(file, 1)) || !sameOutcome(whole, convertFile(file, 4095)))
        return "reading the file in pieces changes the result";
    if (const auto broken = checkDiagnosticPromises(runSnd(file))) return broken;
    if (!whole.loaded) {
        const Error& error = whole.loaded.error();
        if (error.kind != Error::Kind::Snd || error.number != error_number::kTooLarge)
            return "loading failed: " + describe(error);
        return checkFileStep(file, whole);
    }
    if (!whole.result) {
        const Error& error = whole.result.error();
        if (error.kind != Error::Kind::Snd ||
            (error.number != error_number::kIllegal && error.number != error_number::kBadTempo &&
             error.number != error_number::kBadLength))
            return "the records gave an unexpected " + describe(error);
        if (error.pos0() < 0 || error.pos1() < 0) return "an error at a negative position";
    } else {
        if (const auto broken = checkMidiFile(whole.midi)) return "MIDI file: " + *broken;
        for (const TimedNote& note : noteTimeline(whole.midi))
            if (note.on && (note.note < kLowestReadNote || note.note > kHighestReadNote))
                return "a note outside the pitch codes toneback reads: " + std::to_string(note.note);
    }
    if (const auto broken = checkTextStyle(whole.text)) return "MML text: " + *broken;
    if (const auto broken = checkTextReadsBack(file, whole)) return broken;
    return checkFileStep(file, whole);
}

}  // namespace tone::fuzz

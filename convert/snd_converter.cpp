#include "convert/snd_converter.h"

#include <array>
#include <string_view>

#include "common/texts.h"
#include "snd/code_tables.h"
#include "common/note_lengths.h"
#include "snd/snd_format.h"
#include "mml/mml_pitch.h"
#include "mml/mml_text_writer.h"
#include "snd/snd_record_walk.h"

namespace tone {

namespace {

constexpr auto kNoteNames = [] {
    std::array<MmlWord, kSemitonesPerOctave> words;
    for (int s = 0; s < kSemitonesPerOctave; ++s) words[s] = kSemitoneNames[s];
    return words;
}();

constexpr auto kLengthNames = [] {
    std::array<MmlWord, kLengthCount> words;
    for (int k = 0; k < kLengthCount; ++k) words[k] = lengthNames[k];
    return words;
}();

class SndConverter {
public:
    SndConverter(SndStreams streams, MmlLineSink& sink, MidiTrackBuilder& midi)
        : walk_(streams), text_(sink), midi_(midi) {}

    std::expected<void, Error> run();

private:
    std::expected<void, Error> convert(const SndRecord& record);
    std::expected<void, Error> convertTempo(const SndRecord& record);
    std::expected<void, Error> convertNote(const SndRecord& record);
    std::expected<void, Error> convertRest(const SndRecord& record);
    // The track cannot fill from a file whose streams fit, but a full track
    // is refused rather than cut short.
    std::unexpected<Error> trackFull() const { return walk_.errorHere(error_number::kTooLarge, texts::kSmfTooLarge); }

    SndRecordWalk walk_;
    MmlTextWriter text_;
    MidiTrackBuilder& midi_;
    int noteCount_ = 0;
    int previousOctave_ = 0;
};

std::expected<void, Error> SndConverter::run() {
    for (;;) {
        if (auto written = text_.writeLineIfLong(); !written) return written;
        const auto record = walk_.nextRecord();
        if (!record) return std::unexpected(record.error());
        if (record->kind == SndRecord::Kind::End) {
            if (auto finished = text_.finish(); !finished) return finished;
            midi_.addEndOfTrack();
            return {};
        }
        if (auto converted = convert(*record); !converted) return converted;
    }
}

std::expected<void, Error> SndConverter::convert(const SndRecord& record) {
    switch (record.kind) {
        case SndRecord::Kind::Tempo: return convertTempo(record);
        case SndRecord::Kind::Note: return convertNote(record);
        case SndRecord::Kind::Rest: return convertRest(record);
        case SndRecord::Kind::End: break;
    }
    return {};
}

std::expected<void, Error> SndConverter::convertTempo(const SndRecord& record) {
    if (auto written = text_.writeTempoLine(record.tempo()); !written) return written;
    if (!midi_.addTempo(record.tempo())) return trackFull();
    return {};
}

std::expected<void, Error> SndConverter::convertNote(const SndRecord& record) {
    // The lowest pitch code, 25, is the B below O1C, which toneback writes
    // in octave 0; 85 is B of octave 5.
    const int noteNumber = record.pitchCode + snd::kPitchOffset;
    const MmlPitch pitch = pitchOf(noteNumber);
    if (noteCount_ == 0) {
        if (auto written = text_.writeOctaveLine(pitch.octave); !written) return written;
        previousOctave_ = pitch.octave;
    }
    // No marks when the octave stays (a count of 0 adds nothing, and saves a
    // branch that melodies would make hard to foresee).
    const int change = pitch.octave - previousOctave_;
    text_.addOctaveMarks(change > 0 ? OctaveStep::Up : OctaveStep::Down, change > 0 ? change : -change);
    previousOctave_ = pitch.octave;
    ++noteCount_;
    // Looked up after the octave line: a first note of no length still
    // leaves its octave line in the text.
    auto k = walk_.lengthIndex(record);
    if (!k) return std::unexpected(std::move(k).error());
    text_.addNote(kNoteNames[pitch.semitone], kLengthNames[*k]);
    if (!midi_.addNote(noteNumber, noteLengthTable[*k])) return trackFull();
    return {};
}

std::expected<void, Error> SndConverter::convertRest(const SndRecord& record) {
    auto k = walk_.lengthIndex(record);
    if (!k) return std::unexpected(std::move(k).error());
    text_.addRest(kLengthNames[*k]);
    if (!midi_.addRest(noteLengthTable[*k])) return trackFull();
    return {};
}

}  // namespace

std::expected<void, Error> convertSnd(SndStreams streams, MmlLineSink& sink, MidiTrackBuilder& midi) {
    return SndConverter(streams, sink, midi).run();
}

}  // namespace tone

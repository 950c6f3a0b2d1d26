#include "convert/snd_converter.h"

#include <array>
#include <string_view>

#include "common/texts.h"
#include "snd/code_tables.h"
#include "common/note_lengths.h"
#include "snd/snd_format.h"
#include "mml/mml_text_writer.h"
#include "snd/snd_record_walk.h"

namespace tone {

namespace {

// Sharps only: the file does not say how a note was spelt.
constexpr std::array<MmlWord, 12> kNoteNames = {
    "C", "C+", "D", "D+", "E", "F", "F+", "G", "G+", "A", "A+", "B",
};

constexpr auto kLengthNames = [] {
    std::array<MmlWord, kLengthCount> words;
    for (int k = 0; k < kLengthCount; ++k) words[k] = lengthNames[k];
    return words;
}();

// Pitch code 26 is C of MML octave 1 (MIDI note 48); octaves are 12 codes
// apart. The octave index is one below the MML octave, so the lowest code,
// 25, is B of octave index -1, and 85 is B of index 4.
struct Pitch {
    int octaveIndex;
    int semitone;
};

Pitch pitchOf(int pitchCode) {
    const int fromC1 = pitchCode - 26;
    const int octaveIndex = (fromC1 + 12) / 12 - 1;  // floor; fromC1 is -1 at the lowest
    return {octaveIndex, fromC1 - 12 * octaveIndex};
}

// An error at the walk's positions, built out of the way of the conversion.
[[gnu::cold]] std::unexpected<Error> sndError(int number, std::string_view text, const SndRecordWalk& walk) {
    return std::unexpected(Error::snd(number, std::string(text), walk.pos0(), walk.pos1()));
}

class SndConverter {
public:
    SndConverter(const SndReader& loaded, MmlLineSink& sink, MidiTrackBuilder& midi)
        : walk_(loaded), text_(sink), midi_(midi) {}

    std::expected<void, Error> run();

private:
    std::expected<void, Error> convert(const SndRecord& record);
    std::expected<void, Error> convertTempo(const SndRecord& record);
    std::expected<void, Error> convertNote(const SndRecord& record);
    std::expected<void, Error> convertRest(const SndRecord& record);
    // The length index of a note or rest; only the current class's codes
    // count, so a code of the other class is as wrong as one of no class.
    std::optional<int> lengthIndex(const SndRecord& record) const {
        return lookupLength(record.kind, walk_.tempoClass(), record.lengthCode);
    }
    std::unexpected<Error> badLength() const { return sndError(error_number::kBadLength, texts::kBadLength, walk_); }
    // The track cannot fill from a file whose streams fit, but a full track
    // is refused rather than cut short.
    std::unexpected<Error> trackFull() const { return sndError(error_number::kTooLarge, texts::kSmfTooLarge, walk_); }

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
    const Pitch pitch = pitchOf(record.pitchCode);
    if (noteCount_ == 0) {
        if (auto written = text_.writeOctaveLine(pitch.octaveIndex + 1); !written) return written;
        previousOctave_ = pitch.octaveIndex;
    }
    // No marks when the octave stays (a count of 0 adds nothing, and saves a
    // branch that melodies would make hard to foresee).
    const int change = pitch.octaveIndex - previousOctave_;
    text_.addOctaveMarks(change > 0 ? OctaveStep::Up : OctaveStep::Down, change > 0 ? change : -change);
    previousOctave_ = pitch.octaveIndex;
    ++noteCount_;
    const std::optional<int> k = lengthIndex(record);
    if (!k) return badLength();
    text_.addNote(kNoteNames[pitch.semitone], kLengthNames[*k]);
    if (!midi_.addNote(record.pitchCode + snd::kPitchOffset, noteLengthTable[*k])) return trackFull();
    return {};
}

std::expected<void, Error> SndConverter::convertRest(const SndRecord& record) {
    const std::optional<int> k = lengthIndex(record);
    if (!k) return badLength();
    text_.addRest(kLengthNames[*k]);
    if (!midi_.addRest(noteLengthTable[*k])) return trackFull();
    return {};
}

}  // namespace

std::expected<void, Error> convertSnd(const SndReader& loaded, MmlLineSink& sink, MidiTrackBuilder& midi) {
    return SndConverter(loaded, sink, midi).run();
}

}  // namespace tone

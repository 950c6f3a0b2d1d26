#include "tonekit/tune_run.h"

#include <memory>

#include "common/byte_source.h"
#include "common/texts.h"
#include "common/read_progress.h"
#include "convert/mml_translator.h"
#include "shell/source_file.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"
#include "smf/track_time.h"
#include "mml/mml_line_sink.h"
#include "convert/snd_converter.h"
#include "snd/snd_reader.h"

namespace tone::kit {

namespace {

// Every event's place and where its MIDI bytes end, for finding a record
// in the text again; and the warnings.
class PlaceRecorder final : public MmlEventWatcher {
public:
    PlaceRecorder(PlayWarnings& warnings, const MidiTrackBuilder& midi) : warnings_(warnings), midi_(midi) {}
    void tempo(TextPlace at, int quarterNotesPerMinute) override {
        record(at);
        warnings_.tempo(at, quarterNotesPerMinute);
    }
    void note(TextPlace at, int noteNumber, int k) override {
        record(at);
        warnings_.note(at, noteNumber, k);
    }
    void rest(TextPlace at, int k) override {
        record(at);
        warnings_.rest(at, k);
    }
    std::vector<TextPlace> places;
    std::vector<std::size_t> midiEnds;

private:
    void record(TextPlace at) {
        places.push_back(at);
        midiEnds.push_back(SmfWriter::kPrefixSize + midi_.trackBytes().size());
    }
    PlayWarnings& warnings_;
    const MidiTrackBuilder& midi_;
};

void profileOf(TuneRun& run) {
    const auto reader = loadSnd(run.snd);
    if (auto profile = profileSnd(*reader)) run.profile = *profile;
}

void translateMmlSource(TuneRun& run, ByteSource& source) {
    NoProgress quiet;
    PlayWarnings warnings;
    const auto translation = std::make_unique<MmlTranslation>();
    PlaceRecorder places(warnings, translation->midi);
    if (auto translated = translateMml(source, *translation, quiet, &places); !translated) {
        run.error = translated.error();
        return;
    }
    run.playWarnings = warnings.warnings();
    run.eventPlaces = std::move(places.places);
    run.eventMidiEnds = std::move(places.midiEnds);
    run.snd = translation->snd.fileBytes();
    run.midi = SmfWriter::fileBytes(translation->midi.trackBytes());
    run.midiSeconds = trackSeconds(translation->midi.trackBytes());
    profileOf(run);
    // The streams as the encoder filled them: a reader splits FF FF FF FF
    // (an empty tune) as two bytes and one.
    if (run.profile) run.profile->streamBytes = {translation->snd.stream0().size(), translation->snd.stream1().size()};
}

void translateSndSource(TuneRun& run, ByteSource& source) {
    const auto reader = std::make_unique<SndReader>();
    if (auto loaded = reader->load(source); !loaded) {
        run.error = loaded.error();
        return;
    }
    MmlTextBuffer text;
    const auto midi = std::make_unique<MidiTrackBuilder>();
    if (auto converted = convertSnd(*reader, text, *midi); !converted) {
        run.error = converted.error();
        return;
    }
    run.mml = text.text();
    run.snd.assign(reader->stream0().begin(), reader->stream0().end());
    run.snd.insert(run.snd.end(), reader->stream1().begin(), reader->stream1().end());
    run.midi = SmfWriter::fileBytes(midi->trackBytes());
    run.midiSeconds = trackSeconds(midi->trackBytes());
    profileOf(run);
}

}  // namespace

std::unique_ptr<SndReader> loadSnd(const std::vector<std::uint8_t>& snd) {
    auto reader = std::make_unique<SndReader>();
    SpanSource input(snd);
    (void)reader->load(input);
    return reader;
}

std::expected<std::vector<std::uint8_t>, Error> readWholeFile(const std::string& path) {
    auto source = SourceFile::open(path);
    if (!source) return std::unexpected(source.error());
    std::vector<std::uint8_t> bytes;
    std::uint8_t piece[64 * 1024];
    for (;;) {
        const auto count = source->read(piece);
        if (!count) return std::unexpected(count.error());
        if (*count == 0) return bytes;
        bytes.insert(bytes.end(), piece, piece + *count);
    }
}

std::optional<SndProfile> profileSndFile(const std::string& path) {
    auto source = SourceFile::open(path);
    if (!source) return std::nullopt;
    const auto reader = std::make_unique<SndReader>();
    if (!reader->load(*source)) return std::nullopt;
    auto profile = profileSnd(*reader);
    if (!profile) return std::nullopt;
    return *profile;
}

TuneRun runTune(const std::string& path, SourceKind kind) {
    TuneRun run;
    run.path = path;
    run.kind = kind;
    auto source = SourceFile::open(path);
    if (!source) {
        run.error = source.error();
        return run;
    }
    auto size = sourceFileSize(path);
    if (!size) {
        run.error = size.error();
        return run;
    }
    if (*size == 0) {
        run.error = Error::system(texts::kStepEmptySource, 0, path);
        return run;
    }
    if (kind == SourceKind::Mml) {
        translateMmlSource(run, *source);
        if (auto again = SourceFile::open(path)) {
            if (run.error) {
                if (auto notes = errorNotes(*again, *run.error)) run.notes = std::move(*notes);
            } else if (auto lineFeed = firstLoneLineFeed(*again)) {
                run.loneLineFeed = *lineFeed;
            }
        }
    } else {
        translateSndSource(run, *source);
    }
    return run;
}

namespace {

TuneRun runBytes(std::string path, SourceKind kind, const std::vector<std::uint8_t>& bytes) {
    TuneRun run;
    run.path = std::move(path);
    run.kind = kind;
    SpanSource source(bytes);
    if (kind == SourceKind::Mml)
        translateMmlSource(run, source);
    else
        translateSndSource(run, source);
    return run;
}

}  // namespace

TuneRun runMmlBytes(std::string path, const std::vector<std::uint8_t>& mml) {
    return runBytes(std::move(path), SourceKind::Mml, mml);
}

TuneRun runSndBytes(std::string path, const std::vector<std::uint8_t>& snd) {
    return runBytes(std::move(path), SourceKind::Snd, snd);
}

}  // namespace tone::kit

/*
 * Converts an MML text in one pass and gathers what is known about the tune into a TuneReport. As
 * translateMml reads the source, LoneLineFeedFinder can sit in between and watch the bytes, while
 * EventRecorder hears of each event and notes how far the outputs have grown. Once the pass
 * succeeds, the file bytes, duration, profile and warnings are drawn from the finished
 * translation. If it fails, the report carries the error, with notes where a second look finds
 * some.
 */
#include "report/mml_run.h"

#include "convert/mml_translator.h"
#include "report/lone_line_feed.h"
#include "report/tune_lines.h"
#include "smf/smf_writer.h"
#include "smf/track_time.h"
#include "snd/snd_profile.h"

namespace tone {

namespace {

// Each event's place and where its bytes end in both files, and the
// warnings; the watcher hears of an event after both receivers took it.
class EventRecorder final : public MmlEventWatcher {
public:
    // Holds references only: the translation and the event list must outlive the recorder.
    EventRecorder(const MmlTranslation& translation, std::vector<TuneEvent>& events)
        : translation_(translation), events_(events) {}

    void tempo(TextPlace at, std::int64_t endColumn, int quarterNotesPerMinute) override {
        record(at, endColumn, TuneEvent::Kind::Tempo);
        warnings.tempo(at, endColumn, quarterNotesPerMinute);
    }
    void note(TextPlace at, std::int64_t endColumn, int noteNumber, int k) override {
        record(at, endColumn, TuneEvent::Kind::Note);
        warnings.note(at, endColumn, noteNumber, k);
    }
    void rest(TextPlace at, std::int64_t endColumn, int k) override {
        record(at, endColumn, TuneEvent::Kind::Rest);
        warnings.rest(at, endColumn, k);
    }

    PlayWarnings warnings;

private:
    // The sizes are read at the moment of the event, so they mark the end of its bytes. The SND
    // ends are counted within each stream; the MIDI end has the prefix added and so is an offset
    // in the whole file.
    void record(TextPlace at, std::int64_t endColumn, TuneEvent::Kind kind) {
        events_.push_back({at,
                           endColumn,
                           kind,
                           {translation_.snd.stream0().size(), translation_.snd.stream1().size()},
                           SmfWriter::kPrefixSize + translation_.midi.trackBytes().size()});
    }

    const MmlTranslation& translation_;
    std::vector<TuneEvent>& events_;
};

// Expects report.error to be set. Only an Mml error 1 is looked up again, and when the text cannot
// be had once more the report simply stays without notes.
void lookAgain(const MmlRunInput& input, TuneReport& report) {
    if (!input.textAgain || report.error->kind != Error::Kind::Mml || report.error->number != 1) return;
    const auto again = input.textAgain();
    if (!again) return;
    if (auto notes = errorNotes(*again, *report.error)) report.notes = std::move(*notes);
}

}  // namespace

TuneReport runMml(const MmlRunInput& input) {
    TuneReport report;
    NoProgress quiet;
    const auto translation = std::make_unique<MmlTranslation>();
    EventRecorder recorder(*translation, report.events);
    LoneLineFeedFinder text(input.text);
    // When the search is off, the finder is bypassed, reads nothing, and found() stays empty.
    ByteSource& read = input.lookForLoneLineFeed ? static_cast<ByteSource&>(text) : input.text;
    if (auto translated = translateMml(read, *translation, input.progress ? *input.progress : quiet, &recorder);
        !translated) {
        report.error = translated.error();
        // Events recorded before the fault are dropped, so a failed report does not offer a
        // partial list.
        report.events.clear();
        lookAgain(input, report);
        return report;
    }
    report.playWarnings = recorder.warnings.warnings();
    report.snd = translation->snd.fileBytes();
    report.midi = SmfWriter::fileBytes(translation->midi.trackBytes());
    report.midiSeconds = trackSeconds(translation->midi.trackBytes());
    // The streams counted as the encoder filled them, without reading the
    // file's bytes back.
    if (auto profile = profileSnd(translation->snd)) report.profile = *profile;
    // Asked only after the translation, as the finder knows just the bytes that have passed
    // through it.
    report.loneLineFeed = text.found();
    // Takes the report itself, so it is called after the other fields are filled.
    report.warnings = tuneWarnings(report);
    return report;
}

TuneReport runMml(std::span<const std::uint8_t> text) {
    SpanSource source(text);
    // The lambda copies the span, not the bytes; the caller's text has to stay alive until the run
    // returns.
    return runMml({.text = source, .textAgain = [text] { return std::make_unique<SpanSource>(text); }});
}

}  // namespace tone

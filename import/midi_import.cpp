#include "import/midi_import.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "import/imported_tune.h"
#include "import/length_fit.h"
#include "snd/code_tables.h"
#include "common/rounding.h"

namespace tone::import {

namespace {

constexpr int kStreamCapacity = 2049;
constexpr int kEndMarkBytes = 2;
constexpr int kTempoBytes = 4;
constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);
// A silence of the file is written as far as this many steps (some 170
// whole notes) and with at most this many rests: a stream holds no more.
constexpr int kRestLimit = 1 << 15;
constexpr int kRecordLimit = kStreamCapacity / 2;

// The grids of onsets that the detection tries, coarsest first, in steps:
// quarter, eighth, triplet eighth, 16th, triplet 16th, 32nd, 48th, 64th,
// 96th and the steps themselves.
constexpr std::array<int, 10> kGrids = {48, 24, 16, 12, 8, 6, 4, 3, 2, 1};
// The grids that a played-in file may be put on.
constexpr int kCoarsestPlayed = 0, kFinestPlayed = 6;
// A played-in file is on a grid when this share of its onsets lies within
// a quarter of a step of it.
constexpr double kPlayedShare = 0.98;
constexpr double kPlayedTolerance = 0.25;

bool onGrid(double steps, int grid) { return std::abs(steps - grid * wholeHalfAway(steps / grid)) < 1e-6; }

// The source's time: ticks to steps, and seconds through its tempo map.
class SourceTime {
public:
    explicit SourceTime(const MidiFile& file) : file_(file) {}

    double steps(std::uint64_t tick) const { return double(tick) * 48.0 / file_.ticksPerQuarter; }
    // Microseconds per quarter note in force at a tick.
    double tempoAt(std::uint64_t tick) const {
        const auto after =
            std::upper_bound(file_.tempos.begin(), file_.tempos.end(), tick,
                             [](std::uint64_t at, const MidiTempoChange& change) { return at < change.tick; });
        return after == file_.tempos.begin() ? 500000.0 : double(std::prev(after)->microsecondsPerQuarter);
    }
    double secondsAt(double atSteps) const {
        double seconds = 0, from = 0, tempo = 500000;
        for (const MidiTempoChange& change : file_.tempos) {
            const double at = steps(change.tick);
            if (at >= atSteps) break;
            seconds += (at - from) / 48.0 * tempo / 1e6;
            from = at;
            tempo = change.microsecondsPerQuarter;
        }
        return seconds + (atSteps - from) / 48.0 * tempo / 1e6;
    }

private:
    const MidiFile& file_;
};

// The bar of the file in which a time lies, for times that only grow.
class BarCursor {
public:
    BarCursor(const MidiFile& file, const SourceTime& time) {
        for (const MidiMeter& meter : file.meters)
            meters_.push_back({time.steps(meter.tick), std::max(48.0, 192.0 * meter.numerator / meter.denominator)});
    }
    std::int64_t barAt(double steps) {
        while (true) {
            while (next_ < meters_.size() && meters_[next_].at <= steps + 1e-9) {
                // A meter starts a bar of its own where it stands.
                if (meters_[next_].at > barStart_ + 1e-9) ++bar_;
                barStart_ = meters_[next_].at;
                length_ = meters_[next_].length;
                ++next_;
            }
            const double nextBar = barStart_ + length_;
            const bool meterFirst = next_ < meters_.size() && meters_[next_].at < nextBar;
            if (steps + 1e-9 < nextBar || meterFirst) return bar_;
            barStart_ = nextBar;
            ++bar_;
        }
    }
    double barStart() const { return barStart_; }

private:
    struct Meter {
        double at;
        double length;
    };
    std::vector<Meter> meters_;
    std::size_t next_ = 0;
    std::int64_t bar_ = 0;
    double barStart_ = 0;
    double length_ = 192;
};

// A tempo row written where the file changes its tempo to another row.
struct TempoPoint {
    double at;  // steps, on the grid
    std::size_t row;
};

std::size_t rowOf(double microsecondsPerQuarter) {
    const double perMinute = 60e6 / microsecondsPerQuarter;
    const auto written = static_cast<std::int64_t>(std::clamp(wholeHalfAway(perMinute), 1.0, 1279.0));
    return static_cast<std::size_t>(nearestTempoRow(written) - tempoTable.data());
}

int noteValueOf(int grid) { return kStepsPerWholeNote / grid; }

std::string secondsText(double seconds) {
    char text[32];
    const int minutes = static_cast<int>(seconds / 60);
    std::snprintf(text, sizeof text, "%d:%05.2f", minutes, seconds - 60.0 * minutes);
    return text;
}

// Bytes of a name as the ASCII of the text's header: anything else as '?'.
std::string asciiOf(std::string_view bytes) {
    std::string text;
    for (const char c : bytes) text += c >= 0x20 && c < 0x7F ? c : '?';
    return text;
}

std::string partName(const MidiFile& file, const MidiPart& part) {
    std::string name = "track " + std::to_string(part.track + 1);
    if (!file.tracks[part.track].name.empty()) name += " \"" + asciiOf(file.tracks[part.track].name) + "\"";
    return name + ", channel " + std::to_string(part.channel + 1);
}

// The notes of the voice in the making: the chosen ones, with their times in steps.
struct Selection {
    std::vector<VoiceNote> notes;
    std::string name;
};

std::expected<Selection, ImportFault> selectNotes(const MidiFile& file, const ImportOptions& options,
                                                  const SourceTime& time) {
    Selection selection;
    const auto fault = [](std::string text) { return std::unexpected(ImportFault{std::move(text), std::nullopt}); };
    if (options.track && (*options.track < 1 || *options.track > static_cast<int>(file.tracks.size())))
        return fault("the file has no track " + std::to_string(*options.track) + " (it has " +
                     std::to_string(file.tracks.size()) + ")");
    if (options.channel && (*options.channel < 1 || *options.channel > kMidiChannels))
        return fault("there is no channel " + std::to_string(*options.channel) + " (channels are 1 to 16)");
    int track = options.track ? *options.track - 1 : -1;
    int channel = options.channel ? *options.channel - 1 : -1;
    if (!options.track && !options.channel) {
        const std::vector<MidiPart> parts = partsOf(file);
        const auto melody = melodyPart(parts);
        // A file of no notes at all is a tune of rests (and tempos).
        if (!melody && file.notes.empty()) {
            selection.name = "no notes";
            return selection;
        }
        if (melody) {
            track = parts[*melody].track;
            channel = parts[*melody].channel;
            selection.name = partName(file, parts[*melody]);
        } else {
            // Drums alone: those are the tune.
            channel = kDrumChannel;
            selection.name = "channel 10, the drums (the file has no other notes)";
        }
    } else {
        if (track >= 0) {
            selection.name = "track " + std::to_string(track + 1);
            if (!file.tracks[track].name.empty()) selection.name += " \"" + asciiOf(file.tracks[track].name) + "\"";
        }
        if (channel >= 0) selection.name += (track >= 0 ? ", channel " : "channel ") + std::to_string(channel + 1);
    }
    for (const MidiNote& note : file.notes) {
        if (track >= 0 && static_cast<int>(note.track) != track) continue;
        if (channel >= 0 ? note.channel != channel : note.channel == kDrumChannel) continue;
        selection.notes.push_back({time.steps(note.on), time.steps(note.off), note.on, note.key});
    }
    if (selection.notes.empty()) {
        // Say how to take the drums when they are all the part holds.
        const bool drums = channel < 0 && std::any_of(file.notes.begin(), file.notes.end(), [&](const MidiNote& note) {
                               return static_cast<int>(note.track) == track && note.channel == kDrumChannel;
                           });
        return fault("no notes in " + selection.name +
                     (drums ? " but the drums (--channel 10 takes them)" : std::string()));
    }
    return selection;
}

// The grid of the onsets and tempo changes: the coarsest on which they all
// lie, exactly or within a 384th (makers that start each note a tick late
// so that it follows the note off before it); else, for a file played in,
// the coarsest on which nearly all lie within a quarter of a step.
struct Grid {
    int steps = 1;
    bool exact = true;  // every onset on it as it is
    bool found = true;  // every onset on it within a 384th
};

constexpr double kNearlyOnGrid = 0.5;  // steps: a 384th of a whole note

Grid findGrid(const std::vector<double>& points) {
    const auto within = [&](int grid, double tolerance) {
        return std::count_if(points.begin(), points.end(),
                             [&](double p) { return std::abs(p - grid * wholeHalfAway(p / grid)) <= tolerance; });
    };
    const auto all = static_cast<std::ptrdiff_t>(points.size());
    for (const int grid : kGrids)
        if (within(grid, 1e-6) == all) return {grid, true, true};
    for (int i = 0; i <= kFinestPlayed; ++i)
        if (within(kGrids[i], kNearlyOnGrid) == all) return {kGrids[i], false, true};
    for (int i = kCoarsestPlayed; i <= kFinestPlayed; ++i) {
        const int grid = kGrids[i];
        if (double(within(grid, kPlayedTolerance * grid)) >= kPlayedShare * double(all)) return {grid, false, false};
    }
    return {kGrids[kFinestPlayed], false, false};
}

// Whole octaves that move the fewest notes out of the range; a tie to the
// smallest move, then upwards.
int fittingOctaves(const std::vector<VoiceNote>& notes) {
    std::array<int, 128> keys{};
    for (const VoiceNote& note : notes) ++keys[note.key];
    int best = 0, fewest = -1;
    for (const int octaves : {0, 1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6, 7, -7, 8, -8}) {
        int outside = 0;
        for (int key = 0; key < 128; ++key) {
            const int moved = key + 12 * octaves;
            if (moved < kLowestKey || moved > kHighestKey) outside += keys[key];
        }
        if (fewest < 0 || outside < fewest) {
            fewest = outside;
            best = octaves;
        }
    }
    return best;
}

int foldedKey(int key) {
    while (key < kLowestKey) key += 12;
    while (key > kHighestKey) key -= 12;
    return key;
}

// Stream 0's bytes for one element: the record, and 2 for each continuation pair.
int streamBytes(const TuneElement& element, int tempoClass) {
    if (element.kind == TuneElement::Kind::Tempo) return kTempoBytes;
    return 2 + 2 * noteLengthCodes[tempoClass][element.k].continuations;
}

// The fitting of the voice onto the handheld's rows and lengths.
class TuneBuilder {
public:
    // `carry`: each length makes up for what the ones before it played
    // long or short, so that the handheld keeps the file's time.
    TuneBuilder(const SourceTime& time, BarCursor& bars, int grid, bool exact, bool carry, std::size_t byteLimit)
        : time_(time), bars_(bars), grid_(grid), exact_(exact), carry_(carry), byteLimit_(byteLimit) {}

    bool full() const { return bytes_ > byteLimit_; }

    void tempo(const TempoPoint& point) {
        if (full()) return;
        rest(point.at);
        add({TuneElement::Kind::Tempo, 0, static_cast<std::uint8_t>(point.row), bars_.barAt(point.at), point.at});
        tempoClass_ = tempoTable[point.row].tempoClass();
    }

    // Rests from where the tune stands to `at`, which is where it then
    // stands, also when a note before played on past it.
    void rest(double at) {
        const int steps = carry_ ? static_cast<int>(std::clamp(unitsTo(at), 0.0, double(kRestLimit)) * stepsPerUnit())
                                 : static_cast<int>(std::clamp(at - position_, 0.0, double(kRestLimit)));
        if (steps > 0 && !full()) {
            const std::int64_t bar = bars_.barAt(position_);
            lengths_.clear();
            restFit_.append(tempoClass_, steps, lengths_, kRecordLimit);
            for (const int k : lengths_) {
                if (full()) break;
                add({TuneElement::Kind::Rest, static_cast<std::uint8_t>(k), 0, bar, position_});
            }
        }
        position_ = at;
    }

    // A note of the voice from its onset to `slotEnd`, sounding `sounding` steps.
    void note(const VoiceNote& source, int key, double slotEnd) {
        if (full()) return;
        const double slotStop = source.on + std::max(slotEnd - source.on, double(kShortestSteps));
        // Where the handheld is already past the note's time (the notes of
        // a trill, each a unit at the least), it leaves the note out.
        if (carry_ && unitsTo(slotStop) < 0.5) {
            ++notesLeftOut;
            return;
        }
        rest(source.on);
        const std::int64_t bar = bars_.barAt(source.on);
        onsetErrors(source);
        double slot = slotStop - source.on;
        // Its written length: the time its gate stands for (the MIDI files
        // of the MML sound 4/5 of each length), the rest of the slot silent
        // when that is at least the shortest rest and a grid step.
        double wanted = (source.off - source.on) * 5.0 / 4.0;
        const bool writtenLength = onGrid(wanted, 1) && std::find(kLengthSteps.begin(), kLengthSteps.end(),
                                                                  longHalfAway(wanted)) != kLengthSteps.end();
        if (writtenLength) wanted = wholeHalfAway(wanted);
        double silence = writtenLength ? slot - wanted : grid_ * wholeHalfAway((slot - wanted) / grid_);
        if (!exact_ && !writtenLength) silence = std::min(silence, slot - grid_);
        if (silence < kShortestSteps) silence = 0;
        silence = std::min(silence, slot - kShortestSteps);
        double sounding = slot - silence;
        // The note's units: those nearest its time, at most the slot's; when
        // carried, counted from where the handheld stands.
        double wantedUnits = unitsIn(tempoClass_, sounding);
        int mostUnits = slotUnits(tempoClass_, slot);
        if (carry_) {
            mostUnits = std::max(1, static_cast<int>(longHalfAway(unitsTo(slotStop))));
            const int silent = std::clamp(static_cast<int>(longHalfAway(silence / stepsPerUnit())), 0, mostUnits - 1);
            wantedUnits = mostUnits - silent;
        }
        // Longer than the longest length: struck again every whole note.
        while (sounding > kLongestSteps && !full()) {
            add({TuneElement::Kind::Note, kWholeNote, static_cast<std::uint8_t>(key), bar, position_});
            sounding -= kLengthSteps[kWholeNote];
            position_ += kLengthSteps[kWholeNote];
            wantedUnits -= kUnitsPerWholeNote[tempoClass_];
            mostUnits -= kUnitsPerWholeNote[tempoClass_];
            struckAgain = true;
        }
        if (full()) return;
        const int k = noteLength(tempoClass_, wantedUnits, sounding, std::max(mostUnits, 1));
        add({TuneElement::Kind::Note, static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(key), bar, position_});
        position_ += kLengthSteps[k];
        rest(slotStop);  // the rest of the slot
    }

    double stepsPerUnit() const { return double(kStepsPerWholeNote) / kUnitsPerWholeNote[tempoClass_]; }
    // The units from where the handheld stands to a time of the file.
    double unitsTo(double steps) const {
        return (steps / kStepsPerWholeNote - handheld_) * kUnitsPerWholeNote[tempoClass_];
    }

    std::vector<TuneElement> elements;
    std::vector<int> elementBytes;  // stream 0's bytes of each element
    bool struckAgain = false;
    int notesLeftOut = 0;  // for want of time on the handheld
    double largestShiftMs = 0;
    int onsetsOnGrid = 0;
    int onsets = 0;

private:
    void add(const TuneElement& element) {
        const int size = streamBytes(element, tempoClass_);
        elements.push_back(element);
        elementBytes.push_back(size);
        bytes_ += static_cast<std::size_t>(size);
        if (element.kind != TuneElement::Kind::Tempo)
            handheld_ += double(unitsOf(tempoClass_, element.k)) / kUnitsPerWholeNote[tempoClass_];
    }

    // How far the handheld's onset lies from the file's, in whole notes.
    void onsetErrors(const VoiceNote& source) {
        const double fileWhole = time_.steps(source.onTick) / kStepsPerWholeNote;
        const double error = std::abs(handheld_ - fileWhole);
        const double ms = error * 4 * time_.tempoAt(source.onTick) / 1000.0;
        largestShiftMs = std::max(largestShiftMs, ms);
        ++onsets;
        if (error * kStepsPerWholeNote <= grid_ + 1e-6) ++onsetsOnGrid;
    }

    const SourceTime& time_;
    BarCursor& bars_;
    RestFit restFit_;
    std::vector<int> lengths_;
    int grid_;
    bool exact_;
    bool carry_;
    std::size_t byteLimit_;
    std::size_t bytes_ = 0;
    int tempoClass_ = 0;
    double position_ = 0;  // where the tune stands, in steps of the file's (grid) time
    double handheld_ = 0;  // where the handheld stands, in whole notes
};

}  // namespace

std::expected<MidiListing, ImportFault> listMidi(std::span<const std::uint8_t> bytes) {
    auto file = readMidiFile(bytes);
    if (!file) return std::unexpected(ImportFault{file.error().text, file.error().offset});
    MidiListing listing;
    listing.format = file->format;
    listing.ticksPerQuarter = file->ticksPerQuarter;
    listing.timeCode = file->timeCode;
    for (const MidiTrackSummary& track : file->tracks) listing.trackNames.push_back(track.name);
    listing.parts = partsOf(*file);
    listing.melody = melodyPart(listing.parts);
    return listing;
}

std::expected<ImportResult, ImportFault> importMidi(std::span<const std::uint8_t> bytes, const ImportOptions& options) {
    auto read = readMidiFile(bytes);
    if (!read) return std::unexpected(ImportFault{read.error().text, read.error().offset});
    const MidiFile& file = *read;
    const SourceTime time(file);
    auto selection = selectNotes(file, options, time);
    if (!selection) return std::unexpected(selection.error());

    ImportResult result;
    ImportFigures& figures = result.figures;
    figures.notesInFile = static_cast<int>(file.notes.size());
    figures.notesOfVoice = static_cast<int>(selection->notes.size());
    const auto warn = [&](ImportWarning::Kind kind, std::string text) {
        result.warnings.push_back({kind, std::move(text)});
    };
    if (file.laterPatternsLeftOut) warn(ImportWarning::Kind::Pattern, "format 2: only the first pattern is imported");
    if (file.timeCode)
        warn(ImportWarning::Kind::TimeCode, "the file counts time in frames: read as 120 quarter notes per minute");

    // The grid: onsets and tempo changes, moved onto it when played in.
    std::vector<double> points;
    for (const VoiceNote& note : selection->notes) points.push_back(note.on);
    for (const MidiTempoChange& change : file.tempos) points.push_back(time.steps(change.tick));
    Grid grid = findGrid(points);
    if (options.grid) {
        const bool off = *options.grid == kFinestGrid;
        grid = {kStepsPerWholeNote / *options.grid, off, off};
    }
    const auto snap = [&](double steps) {
        return grid.exact ? wholeHalfAway(steps) : grid.steps * wholeHalfAway(steps / grid.steps);
    };
    std::vector<VoiceNote> onsets = selection->notes;
    for (VoiceNote& note : onsets) note.on = snap(note.on);
    std::stable_sort(onsets.begin(), onsets.end(), [](const VoiceNote& a, const VoiceNote& b) { return a.on < b.on; });
    int dropped = 0;
    std::vector<VoiceNote> voice = reduceToVoice(onsets, options.voice, dropped);
    // A note whose onset lies less than the shortest length before the next
    // one has no length to be written with.
    std::vector<VoiceNote> playable;
    int tooShort = 0;
    for (std::size_t i = 0; i < voice.size(); ++i) {
        if (i + 1 < voice.size() && voice[i + 1].on - voice[i].on < kShortestSteps) {
            ++tooShort;
            continue;
        }
        playable.push_back(voice[i]);
    }
    if (tooShort > 0)
        warn(ImportWarning::Kind::ShortNotes, std::to_string(tooShort) + " notes shorter than a 48th note left out");
    figures.notesDropped = dropped + tooShort;
    figures.grid = noteValueOf(grid.steps);
    figures.gridFound = grid.found;

    // Pitches into the range: the whole tune by octaves, the rest folded.
    figures.octaves = options.octaves ? *options.octaves : fittingOctaves(playable);
    std::vector<int> keys;
    double firstFold = -1;
    for (const VoiceNote& note : playable) {
        const int moved = note.key + 12 * figures.octaves;
        const int key = foldedKey(moved);
        if (key != moved) {
            ++figures.folded;
            if (firstFold < 0) firstFold = time.secondsAt(time.steps(note.onTick));
        }
        keys.push_back(key);
    }
    if (figures.folded > 0)
        warn(ImportWarning::Kind::Fold, std::to_string(figures.folded) +
                                            " notes outside the handheld's range folded by octaves, the first at " +
                                            secondsText(firstFold));

    // Tempo changes onto rows; one that keeps the row in force is no change.
    std::vector<TempoPoint> tempos;
    std::vector<std::pair<long, int>> tempoNames;  // each tempo of the file and its row's, once
    for (const MidiTempoChange& change : file.tempos) {
        const std::size_t row = rowOf(change.microsecondsPerQuarter);
        const std::pair<long, int> named{longHalfAway(60e6 / change.microsecondsPerQuarter), tempoTable[row].tempo};
        if (std::find(tempoNames.begin(), tempoNames.end(), named) == tempoNames.end()) tempoNames.push_back(named);
        if (!tempos.empty() && tempos.back().row == row) continue;
        tempos.push_back({snap(time.steps(change.tick)), row});
    }
    double end = snap(time.steps(file.endTick));
    if (!playable.empty()) end = std::max(end, playable.back().on + kShortestSteps);

    // The part asked for, and room to see whether the tune goes on after it.
    const int part = std::max(options.part, 1);
    const std::size_t byteLimit = static_cast<std::size_t>(part + 1) * kStreamCapacity;
    BarCursor bars(file, time);
    // A file of written lengths (the MIDI file of an MML text, whose notes
    // sound 4/5 of them) is written as it was; any other keeps its time.
    const bool writtenLengths = std::all_of(playable.begin(), playable.end(), [](const VoiceNote& note) {
        const double written = (note.off - note.on) * 5.0 / 4.0;
        return onGrid(written, 1) &&
               std::find(kLengthSteps.begin(), kLengthSteps.end(), longHalfAway(written)) != kLengthSteps.end();
    });
    TuneBuilder tune(time, bars, grid.steps, grid.exact, !writtenLengths, byteLimit);
    std::size_t nextTempo = 0;
    for (std::size_t i = 0; i < playable.size() && !tune.full(); ++i) {
        const VoiceNote& note = playable[i];
        double slotEnd = i + 1 < playable.size() ? playable[i + 1].on : end;
        // A tempo change at the onset, or too soon after it for a length
        // to end there, comes before the note.
        while (nextTempo < tempos.size() && tempos[nextTempo].at < note.on + kShortestSteps &&
               tempos[nextTempo].at < slotEnd) {
            TempoPoint point = tempos[nextTempo++];
            point.at = std::min(point.at, note.on);
            tune.tempo(point);
        }
        if (nextTempo < tempos.size()) slotEnd = std::min(slotEnd, tempos[nextTempo].at);
        tune.note(note, keys[i], slotEnd);
    }
    for (; nextTempo < tempos.size(); ++nextTempo) tune.tempo(tempos[nextTempo]);
    tune.rest(end);
    if (tune.notesLeftOut > 0)
        warn(ImportWarning::Kind::ShortNotes, std::to_string(tune.notesLeftOut) +
                                                  " notes left out where the handheld, a unit for each note at the "
                                                  "least, had no time left for them");
    figures.notesDropped += tune.notesLeftOut;
    if (tune.struckAgain)
        warn(ImportWarning::Kind::LongNotes, "notes longer than a double-dotted whole note are struck again");

    // The parts: as many whole bars as fit in a stream, each part starting
    // with the tempo row in force.
    std::vector<std::pair<std::size_t, std::size_t>> parts;  // element ranges
    std::vector<std::size_t> startRows;
    {
        std::size_t start = 0;
        std::size_t row = kNoRow;
        const std::vector<TuneElement>& elements = tune.elements;
        while (start < elements.size()) {
            const int preamble = row != kNoRow && elements[start].kind != TuneElement::Kind::Tempo ? kTempoBytes : 0;
            int used = kEndMarkBytes + preamble;
            std::size_t fit = start, lastBarEnd = start;
            while (fit < elements.size() && used + tune.elementBytes[fit] <= kStreamCapacity) {
                used += tune.elementBytes[fit];
                ++fit;
                if (fit == elements.size() || elements[fit].bar != elements[fit - 1].bar) lastBarEnd = fit;
            }
            const std::size_t stop = fit == elements.size() ? fit : lastBarEnd > start ? lastBarEnd : fit;
            parts.push_back({start, stop});
            startRows.push_back(row);
            for (std::size_t i = start; i < stop; ++i)
                if (elements[i].kind == TuneElement::Kind::Tempo) row = elements[i].value;
            start = stop;
            if (tune.full() && parts.size() > static_cast<std::size_t>(part)) break;
        }
        if (parts.empty()) parts.push_back({0, 0}), startRows.push_back(kNoRow);
    }
    figures.parts = static_cast<int>(parts.size());
    if (part > figures.parts)
        return std::unexpected(ImportFault{"the tune has " + std::to_string(figures.parts) + " part" +
                                               (figures.parts == 1 ? "" : "s") + " of 2049 bytes, not " +
                                               std::to_string(part),
                                           std::nullopt});
    figures.part = part;
    const auto [from, to] = parts[part - 1];
    std::vector<TuneElement> chosen;
    if (startRows[part - 1] != kNoRow && (from == to || tune.elements[from].kind != TuneElement::Kind::Tempo))
        chosen.push_back({TuneElement::Kind::Tempo, 0, static_cast<std::uint8_t>(startRows[part - 1]),
                          from < tune.elements.size() ? tune.elements[from].bar : 0,
                          from < tune.elements.size() ? tune.elements[from].at : 0});
    chosen.insert(chosen.end(), tune.elements.begin() + static_cast<std::ptrdiff_t>(from),
                  tune.elements.begin() + static_cast<std::ptrdiff_t>(to));
    if (to < tune.elements.size()) {
        figures.cutBar = static_cast<int>(tune.elements[to - 1].bar + 1);
        figures.cutSeconds = time.secondsAt(tune.elements[to].at);
        warn(ImportWarning::Kind::Cut,
             "the tune does not fit in 2049 bytes: " +
                 (options.part > 0 ? "part " + std::to_string(part) + " ends" : std::string("cut")) + " after bar " +
                 std::to_string(*figures.cutBar) + ", at " + secondsText(figures.cutSeconds) + " of the file" +
                 (options.part > 0 ? "" : " (--part 2 imports the next part)"));
    }
    for (const TuneElement& element : chosen) figures.notesKept += element.kind == TuneElement::Kind::Note;
    figures.tempoChanges = static_cast<int>(std::count_if(
        chosen.begin(), chosen.end(), [](const TuneElement& e) { return e.kind == TuneElement::Kind::Tempo; }));
    figures.largestShiftMs = tune.largestShiftMs;
    figures.shareOnGrid = tune.onsets > 0 ? double(tune.onsetsOnGrid) / tune.onsets : 1.0;

    const char* rule = options.voice == VoiceRule::Highest  ? "the highest note at each moment"
                       : options.voice == VoiceRule::Lowest ? "the lowest note at each moment"
                                                            : "the first note to start at each moment";
    figures.voice = selection->name;
    std::vector<std::string> header;
    header.push_back(asciiOf(options.sourceName.empty() ? "a MIDI file" : options.sourceName) +
                     ", imported by tonekit import");
    header.push_back("voice: " + selection->name + ", " + rule);
    header.push_back(
        "pitch: " +
        (figures.octaves == 0 ? std::string("as in the file")
                              : "moved " + std::to_string(std::abs(figures.octaves)) +
                                    (std::abs(figures.octaves) == 1 ? " octave " : " octaves ") +
                                    (figures.octaves > 0 ? "up" : "down")) +
        (figures.folded > 0 ? ", " + std::to_string(figures.folded) + " notes folded into the range" : ""));
    header.push_back("time: " + std::string(grid.found ? "onsets on a grid of " : "onsets moved onto a grid of ") +
                     "1/" + std::to_string(figures.grid) + ", lengths nearest in the handheld's units");
    // The file's tempos as the rows that play them, the first few.
    std::string tempoLine = "tempo:";
    if (file.tempos.empty()) tempoLine += " none in the file, so the handheld's start, 120";
    constexpr std::size_t kTemposNamed = 6;
    for (std::size_t i = 0; i < std::min(tempoNames.size(), kTemposNamed); ++i) {
        const auto [written, played] = tempoNames[i];
        tempoLine += (i == 0 ? " " : ", ") + std::to_string(written);
        if (written != played) tempoLine += " as " + std::to_string(played);
    }
    if (tempoNames.size() > kTemposNamed)
        tempoLine += " and " + std::to_string(tempoNames.size() - kTemposNamed) + " more";
    header.push_back(tempoLine);
    if (figures.parts > 1 || options.part > 0)
        header.push_back("part " + std::to_string(part) + " of " + std::to_string(figures.parts) +
                         (tune.full() ? " or more" : ""));
    result.mml = importedText(header, chosen);
    return result;
}

}  // namespace tone::import

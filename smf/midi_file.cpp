#include "smf/midi_file.h"

#include <algorithm>
#include <memory>

#include "smf/midi_reader.h"
#include "smf/smf_format.h"

namespace tone {

namespace {

constexpr std::uint8_t kHeaderMark[] = {'M', 'T', 'h', 'd'};
constexpr std::uint8_t kTrackMark[] = {'M', 'T', 'r', 'k'};
constexpr std::uint8_t kTrackName = 0x03;
constexpr std::uint8_t kTimeSignature = 0x58;
constexpr std::uint8_t kSystemExclusive = 0xF0;
constexpr std::uint8_t kEscape = 0xF7;

// The data bytes of a channel message: program change and channel pressure
// have one, every other kind two.
constexpr int dataBytesOf(std::uint8_t status) {
    const std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// The notes of one track still waiting for their note off, by channel and key.
class OpenNotes {
public:
    OpenNotes() { waiting_.fill(kNone); }

    void strike(std::vector<MidiNote>& notes, MidiNote note) {
        std::size_t& slot = waiting_[note.channel * 128 + note.key];
        // The same key struck again before its note off: the first stroke
        // ends where the second begins.
        if (slot != kNone)
            notes[slot].off = note.on;
        else
            struck_.push_back(note.channel * 128 + note.key);
        slot = notes.size();
        notes.push_back(note);
    }
    void release(std::vector<MidiNote>& notes, int channel, int key, std::uint64_t tick) {
        std::size_t& slot = waiting_[channel * 128 + key];
        if (slot == kNone) return;  // a note off of no note
        notes[slot].off = tick;
        slot = kNone;
    }
    // A note still sounding when its track ends lasts to the end.
    void releaseAll(std::vector<MidiNote>& notes, std::uint64_t tick) {
        for (const int place : struck_)
            if (std::size_t& slot = waiting_[place]; slot != kNone) {
                notes[slot].off = tick;
                slot = kNone;
            }
        struck_.clear();
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::array<std::size_t, kMidiChannels * 128> waiting_;
    std::vector<int> struck_;  // the places struck since the last track's end, some released since
};

// Reads one track body into `file`. A malformed or cut event ends the track
// where the last whole event ended, as players do.
void readTrack(MidiReader body, std::uint32_t index, MidiFile& file, OpenNotes& open) {
    MidiTrackSummary summary;
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!body.atEnd()) {
        std::uint32_t delta = 0;
        std::uint8_t first = 0;
        if (!body.vlq(delta) || !body.byte(first)) break;
        const std::uint64_t at = tick + delta;
        std::uint8_t status = first;
        std::array<std::uint8_t, 2> data{};
        if (first < 0xF0) {
            int have = 0;
            if (first < 0x80) {
                // Running status: the byte is the first data byte.
                if (running == 0) break;
                status = running;
                data[have++] = first;
            }
            bool whole = true;
            for (int i = have; i < dataBytesOf(status); ++i) whole = whole && body.byte(data[i]);
            if (!whole) break;
            running = status;
            tick = at;
            const int channel = status & 0x0F;
            const std::uint8_t kind = status & 0xF0;
            const std::uint8_t key = data[0] & 0x7F;
            if (kind == 0x90 && data[1] != 0) {
                open.strike(file.notes, {at, at, index, static_cast<std::uint8_t>(channel), key, data[1]});
            } else if (kind == 0x80 || kind == 0x90) {
                open.release(file.notes, channel, key, at);
            } else if (kind == 0xC0 && summary.program[channel] < 0) {
                summary.program[channel] = data[0] & 0x7F;
            }
            continue;
        }
        if (first == kSystemExclusive || first == kEscape) {
            std::uint32_t length = 0;
            if (!body.vlq(length) || !body.skip(length)) break;
            tick = at;
            continue;
        }
        if (first != smf::kMetaEvent) break;  // system common and real-time bytes have no place in a file
        std::uint8_t type = 0;
        std::uint32_t length = 0;
        std::span<const std::uint8_t> meta;
        if (!body.byte(type) || !body.vlq(length) || !body.take(length, meta)) break;
        tick = at;
        if (type == smf::kEndOfTrack) break;
        if (type == kTrackName && summary.name.empty()) summary.name.assign(meta.begin(), meta.end());
        std::uint32_t tempo = 0;
        if (type == smf::kSetTempo && MidiReader(meta).be24(tempo) && tempo != 0 && !file.timeCode)
            file.tempos.push_back({at, tempo});
        if (type == kTimeSignature && meta.size() >= 2 && meta[0] != 0 && meta[1] < 8)
            file.meters.push_back({at, meta[0], 1 << meta[1]});
    }
    open.releaseAll(file.notes, tick);
    summary.endTick = tick;
    file.endTick = std::max(file.endTick, tick);
    file.tracks.push_back(std::move(summary));
}

}  // namespace

std::expected<MidiFile, MidiFileFault> readMidiFile(std::span<const std::uint8_t> bytes) {
    MidiReader reader(bytes);
    const auto fault = [&](const char* text) { return std::unexpected(MidiFileFault{text, reader.offset()}); };
    std::uint32_t headerLength = 0, format = 0, declaredTracks = 0, division = 0;
    if (!reader.matches(kHeaderMark)) return fault("not a MIDI file: it does not begin with MThd");
    MidiReader header;
    if (!reader.skip(4) || !reader.be32(headerLength) || headerLength < 6 || !reader.take(headerLength, header))
        return fault("the MIDI file's header is cut short");
    header.be16(format);
    header.be16(declaredTracks);
    header.be16(division);
    if (format > 2) return fault("the MIDI file's format is none of 0, 1 and 2");
    if (declaredTracks == 0) return fault("the MIDI file declares no tracks");

    MidiFile file;
    file.format = static_cast<int>(format);
    if (division & 0x8000u) {
        // Time code: frames per second as a negative byte, then ticks per frame.
        const int frames = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerFrame = static_cast<int>(division & 0xFFu);
        if ((frames != 24 && frames != 25 && frames != 29 && frames != 30) || ticksPerFrame == 0)
            return fault("the MIDI file's time-code division is not one of 24, 25, 29.97 and 30 frames");
        file.timeCode = true;
        file.framesPerSecond = frames;
        file.ticksPerQuarter = (frames == 29 ? 29.97 : frames) * ticksPerFrame / 2.0;
    } else {
        if (division == 0) return fault("the MIDI file's division is 0 ticks per quarter note");
        file.ticksPerQuarter = division;
    }

    // Chunks of other kinds may stand among the tracks; they are passed over.
    // A chunk longer than what is left of the file is read as far as it goes.
    const std::uint32_t wanted = format == 2 ? 1 : declaredTracks;
    auto open = std::make_unique<OpenNotes>();
    while (file.tracks.size() < wanted && reader.remaining() >= 8) {
        const bool isTrack = reader.matches(kTrackMark);
        std::uint32_t length = 0;
        reader.skip(4);
        reader.be32(length);
        MidiReader body;
        reader.take(std::min<std::size_t>(length, reader.remaining()), body);
        if (isTrack) readTrack(body, static_cast<std::uint32_t>(file.tracks.size()), file, *open);
    }
    if (file.tracks.empty()) return fault("the MIDI file holds no track");
    file.laterPatternsLeftOut = format == 2 && declaredTracks > 1;
    std::stable_sort(file.notes.begin(), file.notes.end(),
                     [](const MidiNote& a, const MidiNote& b) { return a.on < b.on; });
    std::stable_sort(file.tempos.begin(), file.tempos.end(),
                     [](const MidiTempoChange& a, const MidiTempoChange& b) { return a.tick < b.tick; });
    std::stable_sort(file.meters.begin(), file.meters.end(),
                     [](const MidiMeter& a, const MidiMeter& b) { return a.tick < b.tick; });
    return file;
}

}  // namespace tone

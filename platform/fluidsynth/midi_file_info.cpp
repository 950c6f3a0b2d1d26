#include "platform/fluidsynth/midi_file_info.h"

#include <algorithm>

#include "smf/midi_reader.h"
#include "smf/smf_format.h"

namespace tone {
namespace {

constexpr std::uint8_t kHeaderMark[] = {'M', 'T', 'h', 'd'};
constexpr std::uint8_t kTrackMark[] = {'M', 'T', 'r', 'k'};

// Walks the events of one track body, collecting its tempo changes; the end
// tick of the track, or nothing when an event is cut short or malformed. A
// body that stops right after a whole event without an end of track counts
// as ending there. Running status survives meta and exclusive events, as in
// the files of many sequencers that players take.
std::optional<std::uint32_t> walkTrack(MidiReader track, std::vector<MidiFileInfo::TempoChange>& tempos) {
    std::uint64_t tick = 0;
    std::uint8_t runningStatus = 0;
    while (!track.atEnd()) {
        std::uint32_t delta = 0;
        if (!track.vlq(delta)) return std::nullopt;
        tick += delta;
        if (tick > 0xFFFFFFFFu) return std::nullopt;
        std::uint8_t status = 0;
        if (!track.byte(status)) return std::nullopt;
        std::size_t dataBytes = 0;
        if (status < 0x80) {
            // Running status: this byte is the first data byte of a repeat.
            if (runningStatus == 0) return std::nullopt;
            dataBytes = (runningStatus & 0xF0) == 0xC0 || (runningStatus & 0xF0) == 0xD0 ? 0 : 1;
        } else if (status < 0xF0) {
            runningStatus = status;
            dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length = 0;
            if (!track.vlq(length)) return std::nullopt;
            dataBytes = length;
        } else if (status == smf::kMetaEvent) {
            std::uint8_t type = 0;
            std::uint32_t length = 0;
            if (!track.byte(type) || !track.vlq(length)) return std::nullopt;
            std::span<const std::uint8_t> data;
            if (!track.take(length, data)) return std::nullopt;
            if (type == smf::kEndOfTrack) return static_cast<std::uint32_t>(tick);
            // Set tempo: microseconds per quarter note in three bytes.
            std::uint32_t tempo = 0;
            if (type == smf::kSetTempo && MidiReader(data).be24(tempo) && tempo != 0)
                tempos.push_back({static_cast<std::uint32_t>(tick), tempo});
            continue;
        } else {
            return std::nullopt;  // system common and real-time bytes have no place in a file
        }
        if (!track.skip(dataBytes)) return std::nullopt;
    }
    return static_cast<std::uint32_t>(tick);
}

}  // namespace

double MidiFileInfo::secondsAt(std::uint32_t tick) const {
    if (ticksPerSecond > 0) return tick / ticksPerSecond;
    double seconds = 0;
    std::uint32_t fromTick = 0;
    std::uint32_t tempo = smf::kDefaultTempo;
    for (const TempoChange& change : tempoChanges) {
        if (change.tick >= tick) break;
        seconds += double(change.tick - fromTick) * tempo / (1e6 * ticksPerQuarter);
        fromTick = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    return seconds + double(tick - fromTick) * tempo / (1e6 * ticksPerQuarter);
}

std::optional<MidiFileInfo> inspectMidiFile(std::span<const std::uint8_t> bytes) {
    MidiReader file(bytes);
    std::uint32_t headerLength = 0, format = 0, trackCount = 0, division = 0;
    if (!file.matches(kHeaderMark) || !file.skip(4) || !file.be32(headerLength) || headerLength < 6)
        return std::nullopt;
    MidiReader header;
    if (!file.take(headerLength, header) || !header.be16(format) || !header.be16(trackCount) || !header.be16(division))
        return std::nullopt;
    if (format > 2 || trackCount == 0 || division == 0) return std::nullopt;

    MidiFileInfo info;
    info.trackCount = trackCount;
    if (division & 0x8000u) {
        // Time code: frames per second as a negative byte, ticks per frame.
        int frames = -static_cast<std::int8_t>(division >> 8);
        std::uint32_t ticksPerFrame = division & 0xFFu;
        if (frames <= 0 || ticksPerFrame == 0) return std::nullopt;
        info.ticksPerSecond = (frames == 29 ? 29.97 : frames) * ticksPerFrame;
        info.ticksPerQuarter = ticksPerFrame;
    } else {
        info.ticksPerQuarter = division;
    }

    // Chunks of other kinds may sit among the tracks; they are skipped.
    for (std::uint32_t found = 0; found < trackCount;) {
        bool isTrack = file.matches(kTrackMark);
        std::uint32_t length = 0;
        MidiReader body;
        if (!file.skip(4) || !file.be32(length) || !file.take(length, body)) return std::nullopt;
        if (!isTrack) continue;
        std::optional<std::uint32_t> end = walkTrack(body, info.tempoChanges);
        if (!end) return std::nullopt;
        info.totalTicks = std::max(info.totalTicks, *end);
        ++found;
    }
    std::stable_sort(info.tempoChanges.begin(), info.tempoChanges.end(),
                     [](const auto& a, const auto& b) { return a.tick < b.tick; });
    return info;
}

}  // namespace tone

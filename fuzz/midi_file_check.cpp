/*
 * Checks a MIDI file's fixed prefix and then its events, and reads note times and tempos back out
 * of a file that passed. The check and both readers step through the track with EventWalk, which
 * starts behind the prefix. The readers do not report damage: they stop at the first event they
 * cannot read, so checkMidiFile has to accept the file first.
 */
#include "fuzz/midi_file_check.h"

#include <algorithm>

#include "smf/midi_reader.h"
#include "smf/smf_format.h"
#include "smf/smf_writer.h"

namespace tone::fuzz {

namespace {

// The 30 bytes are a 14-byte header, the 8-byte start of the track chunk and the 8-byte time
// signature event, so the chunk's body begins at 22 and the walk 8 bytes later.
constexpr std::size_t kTrackStart = SmfWriter::kPrefixSize;  // first event after the time signature
constexpr std::size_t kLengthOffset = 18;                    // the track length, big-endian
constexpr std::size_t kChunkBodyOffset = 22;                 // the track chunk's body
constexpr int kSilent = -1;                                  // no note sounds

// Walks the events of a track, one at a time, with the offsets of the file.
class EventWalk {
public:
    // The start is clamped because subspan must not begin past the end; a file shorter than the
    // prefix gives a walk that is at its end from the start.
    explicit EventWalk(std::span<const std::uint8_t> file) : track_(file.subspan(std::min(kTrackStart, file.size()))) {}

    bool atEnd() const { return track_.atEnd(); }
    std::size_t offset() const { return kTrackStart + track_.offset(); }

    // A delta time of at most four bytes; nothing when it runs past the end.
    std::optional<std::uint32_t> delta() {
        std::uint32_t value = 0;
        if (!track_.vlq(value)) return std::nullopt;
        return value;
    }

    // The next `count` bytes of the event; empty when they run past the end.
    std::span<const std::uint8_t> take(std::size_t count) {
        // A request for 0 bytes also comes back empty, so an empty result means a cut-off event
        // only when count is above 0.
        std::span<const std::uint8_t> bytes;
        track_.take(count, bytes);
        return bytes;
    }

private:
    MidiReader track_;
};

std::string at(std::size_t offset) { return " at byte " + std::to_string(offset); }

}  // namespace

std::optional<std::string> checkMidiFile(std::span<const std::uint8_t> file) {
    if (file.size() < kTrackStart) return "shorter than the 30-byte prefix";
    if (!std::equal(SmfWriter::kHeader.begin(), SmfWriter::kHeader.end(), file.begin()))
        return "not the format-0 header of one track at 480 ticks";
    if (!std::equal(SmfWriter::kTrackMark.begin(), SmfWriter::kTrackMark.end(), file.begin() + 14))
        return "no MTrk chunk after the header";
    // Bytes 00 00 01 02 give 1 * 256 + 2 = 258.
    const std::uint32_t declared = std::uint32_t{file[kLengthOffset]} << 24 | std::uint32_t{file[19]} << 16 |
                                   std::uint32_t{file[20]} << 8 | file[21];
    // The subtraction cannot wrap, as the size is at least 30 here. A track with nothing but a
    // 4-byte end-of-track event makes a 34-byte file and must declare 34 - 22 = 12: the time
    // signature counts too.
    if (declared != file.size() - kChunkBodyOffset)
        return "track length " + std::to_string(declared) + ", but the chunk holds " +
               std::to_string(file.size() - kChunkBodyOffset) + " bytes";
    if (!std::equal(SmfWriter::kTimeSignature.begin(), SmfWriter::kTimeSignature.end(), file.begin() + 22))
        return "the track does not begin with the 4/4 time signature";

    EventWalk walk(file);
    // At most one note sounds at a time, so a single number is enough to pair note ons with note
    // offs.
    int sounding = kSilent;  // the note whose note off is due next
    while (!walk.atEnd()) {
        const std::size_t start = walk.offset();
        if (!walk.delta()) return "delta time runs past the track or beyond four bytes" + at(start);
        // The status byte must be written out for every event; running status, where it is left
        // out, ends in one of the refusals below.
        const auto status = walk.take(1);
        if (status.empty()) return "delta time without an event" + at(start);
        if (status[0] == smf::kNoteOn) {
            const auto data = walk.take(2);
            if (data.empty()) return "note event cut off" + at(start);
            if (data[0] > 0x7F) return "note number above 127" + at(start);
            if (data[1] == 0x7F) {
                if (sounding != kSilent) return "note on while another note sounds" + at(start);
                sounding = data[0];
            } else if (data[1] == 0x00) {
                // kSilent is -1, which no data byte equals, so this also catches a note off while
                // nothing sounds.
                if (sounding != data[0]) return "note off without its note on" + at(start);
                sounding = kSilent;
            } else {
                return "velocity other than 127 or 0" + at(start);
            }
            continue;
        }
        if (status[0] != smf::kMetaEvent) return "event other than a note or meta event" + at(start);
        // Type and length are read together. One byte is enough for the length, since the accepted
        // events have lengths of kTempoSize and 0.
        const auto meta = walk.take(2);
        if (meta.empty()) return "meta event cut off" + at(start);
        if (meta[0] == smf::kSetTempo && meta[1] == smf::kTempoSize) {
            const auto tempo = walk.take(smf::kTempoSize);
            if (tempo.empty()) return "tempo event cut off" + at(start);
            // Besides being meaningless, a tempo of 0 would make a later division into beats per
            // minute fail.
            if (smf::tempoOf(tempo[0], tempo[1], tempo[2]) == 0) return "tempo of 0 microseconds" + at(start);
            if (sounding != kSilent) return "tempo event between a note on and its note off" + at(start);
            continue;
        }
        if (meta[0] == smf::kEndOfTrack && meta[1] == 0x00) {
            if (sounding != kSilent) return "end of track while a note sounds" + at(start);
            if (!walk.atEnd()) return "bytes after the end of track" + at(walk.offset());
            return std::nullopt;
        }
        return "meta event other than tempo or end of track" + at(start);
    }
    return "the track has no end-of-track event";
}

std::vector<TimedNote> noteTimeline(std::span<const std::uint8_t> file) {
    std::vector<TimedNote> notes;
    EventWalk walk(file);
    std::uint32_t tick = 0;
    while (!walk.atEnd()) {
        const auto delta = walk.delta();
        const auto status = walk.take(1);
        if (!delta || status.empty()) break;
        // Delta times of tempo events are added as well, or the notes behind them would move
        // forward. A quarter note followed by another gives deltas 0, 384 and 96: on at 0, off at
        // 384, on at 480.
        tick += *delta;
        if (status[0] == smf::kNoteOn) {
            const auto data = walk.take(2);
            if (data.empty()) break;
            notes.push_back({tick, data[0], data[1] != 0});
            continue;
        }
        const auto meta = walk.take(2);
        if (meta.empty()) break;
        if (meta[0] == smf::kEndOfTrack) {
            notes.push_back({tick, 0, false});
            break;
        }
        // Skips the data of a tempo event, whose length is its second byte, to reach the next
        // delta time.
        walk.take(meta[1]);
    }
    return notes;
}

std::vector<std::uint32_t> tempoEvents(std::span<const std::uint8_t> file) {
    std::vector<std::uint32_t> tempos;
    EventWalk walk(file);
    while (!walk.atEnd()) {
        const auto delta = walk.delta();
        const auto status = walk.take(1);
        if (!delta || status.empty()) break;
        if (status[0] == smf::kNoteOn) {
            walk.take(2);
            continue;
        }
        const auto meta = walk.take(2);
        if (meta.empty() || meta[0] == smf::kEndOfTrack) break;
        const auto data = walk.take(meta[1]);
        // The size test also keeps the three reads in bounds when take returned nothing.
        if (meta[0] == smf::kSetTempo && data.size() == smf::kTempoSize)
            tempos.push_back(smf::tempoOf(data[0], data[1], data[2]));
    }
    return tempos;
}

}  // namespace tone::fuzz

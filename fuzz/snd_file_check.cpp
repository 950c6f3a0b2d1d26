/*
 * Cuts the file into two streams at their end marks, then walks both together with one cursor
 * each, p0 and p1. A tempo record takes four bytes from each stream; a note or rest takes two from
 * stream 1 and two or more from stream 0. The latest tempo record sets the class, 0 before any,
 * that decides which stream-0 bytes a length must have. The first mismatch ends the walk with its
 * cursor positions.
 */
#include "fuzz/snd_file_check.h"

#include <optional>

#include "snd/code_tables.h"
#include "snd/snd_format.h"
#include "snd/snd_record.h"

namespace tone::fuzz {

namespace {

using Bytes = std::span<const std::uint8_t>;

// The bytes of a stream up to and including its end mark, which is the
// first FF FF after `from` in the raw bytes.
std::optional<Bytes> streamFrom(Bytes file, std::size_t from) {
    // Starting at from + 1 keeps file[i - 1] inside this stream, so the last FF of stream 0 cannot
    // pair with the first byte of stream 1.
    for (std::size_t i = from + 1; i < file.size(); ++i)
        if (file[i] == snd::kEndByte && file[i - 1] == snd::kEndByte) return file.subspan(from, i + 1 - from);
    return std::nullopt;
}

std::string at(std::size_t pos0, std::size_t pos1) {
    return " at stream positions " + std::to_string(pos0) + ", " + std::to_string(pos1);
}

}  // namespace

std::expected<std::vector<SndEvent>, std::string> checkSndFile(Bytes file) {
    const auto stream0 = streamFrom(file, 0);
    if (!stream0) return std::unexpected("stream 0 has no end mark");
    const auto stream1 = streamFrom(file, stream0->size());
    if (!stream1) return std::unexpected("stream 1 has no end mark");
    if (stream0->size() + stream1->size() != file.size()) return std::unexpected("bytes after stream 1");
    if (stream0->size() > snd::kStreamCapacity || stream1->size() > snd::kStreamCapacity)
        return std::unexpected("a stream holds more than 2049 bytes");

    const Bytes s0 = stream0->first(stream0->size() - 2);  // the records, without the end marks
    const Bytes s1 = stream1->first(stream1->size() - 2);
    std::vector<SndEvent> events;
    int tempoClass = 0;
    std::size_t p0 = 0;
    std::size_t p1 = 0;
    while (p0 < s0.size() || p1 < s1.size()) {
        // The loop runs while either stream has bytes, so a stream that ends early is caught here.
        // The cursors never pass the ends, which keeps these unsigned subtractions from wrapping.
        if (s1.size() - p1 < 2 || s0.size() - p0 < 2) return std::unexpected("a record is cut off" + at(p0, p1));
        if (s0[p0] == snd::kTempoCode) {
            if (s0.size() - p0 < 4 || s1.size() - p1 < 4)
                return std::unexpected("a tempo record is cut off" + at(p0, p1));
            // Low byte first: 2C 01 gives 300.
            const int tempo = s1[p1 + 2] | s1[p1 + 3] << 8;
            const TempoRow* row = nullptr;
            for (const TempoRow& candidate : tempoTable)
                if (candidate.tempo == tempo) row = &candidate;
            // The test of row comes first because the later ones dereference it.
            if (!row || s0[p0 + 1] != 0 || s0[p0 + 2] != row->divisor || s0[p0 + 3] != 0 || s1[p1] != row->classByte ||
                s1[p1 + 1] != 0)
                return std::unexpected("a tempo record that is no row of the table" + at(p0, p1));
            tempoClass = row->tempoClass();
            events.push_back({SndEvent::Kind::Tempo, tempo, 0, 0});
            p0 += 4;
            p1 += 4;
            continue;
        }
        // tonewright refuses the note whose pitch code would be the rest
        // code, 86: every record of that code is a rest.
        const std::uint8_t code = s1[p1];
        const std::uint8_t notation = s1[p1 + 1];
        const bool rest = code == snd::kRestCode;
        if (code != s0[p0] || (!rest && !snd::isNotePitchCode(code)))
            return std::unexpected("a record whose code is no note or rest" + at(p0, p1));
        if (rest && notation < 0x64) return std::unexpected("a rest with a note's notation byte" + at(p0, p1));
        // Stream 1 names the length whatever the class; stream 0 must then spell that same length
        // in the current class.
        const int k = lengthIndexNamed(rest ? SndRecord::Kind::Rest : SndRecord::Kind::Note, notation);
        if (k == kNoLength) return std::unexpected("a notation byte that names no length" + at(p0, p1));
        const LengthCode& entry = (rest ? restLengthCodes : noteLengthCodes)[tempoClass][k];
        const std::uint8_t chained = rest ? LengthCode::kRestContinuation : LengthCode::kNoteContinuation;
        // With two continuations this is 6 bytes: the pairs at 0 and 2 carry the chained byte, and
        // the pair at 4 carries entry.last.
        const std::size_t size0 = 2u * (entry.continuations + 1u);
        if (s0.size() - p0 < size0) return std::unexpected("a long note or rest is cut off" + at(p0, p1));
        for (std::size_t pair = 0; pair < size0; pair += 2) {
            const std::uint8_t length = pair + 2 == size0 ? entry.last : chained;
            if (s0[p0 + pair] != code || s0[p0 + pair + 1] != length)
                return std::unexpected("stream-0 bytes that are not the length code of the class" + at(p0, p1));
        }
        events.push_back({rest ? SndEvent::Kind::Rest : SndEvent::Kind::Note, 0, rest ? 0 : code, k});
        // The cursors drift apart here, as stream 1 spends one pair however long the note is.
        p0 += size0;
        p1 += 2;
    }
    return events;
}

}  // namespace tone::fuzz

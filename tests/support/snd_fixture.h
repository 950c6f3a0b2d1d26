#pragma once
// Loading and converting SND bytes held in a test.

#include <gtest/gtest.h>

#include <cstdint>
#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "common/byte_source.h"
#include "smf/midi_track_builder.h"
#include "mml/mml_line_sink.h"
#include "convert/snd_converter.h"
#include "snd/snd_reader.h"

namespace tone::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes& operator+=(Bytes& a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes operator+(Bytes a, const Bytes& b) { return a += b; }

inline Bytes bytesOf(std::span<const std::uint8_t> span) { return Bytes(span.begin(), span.end()); }

// The reader of bytes that must load.
inline std::unique_ptr<SndReader> loaded(const Bytes& file) {
    auto reader = std::make_unique<SndReader>();
    SpanSource source(file);
    const auto result = reader->load(source);
    EXPECT_TRUE(result.has_value()) << (result ? "" : result.error().text);
    return reader;
}

struct Conversion {
    std::expected<void, Error> result;
    std::string text;  // the lines written, CR LF after each
    Bytes track;       // the MIDI track's event bytes
};

inline Conversion convertFile(const Bytes& file) {
    const auto reader = loaded(file);
    MmlTextBuffer sink;
    auto midi = std::make_unique<MidiTrackBuilder>();
    Conversion conversion;
    conversion.result = convertSnd(*reader, sink, *midi);
    conversion.text = sink.text();
    conversion.track = bytesOf(midi->trackBytes());
    return conversion;
}

// An SND file of the two streams as tonewright writes it.
inline Bytes sndFile(const Bytes& stream0, const Bytes& stream1) {
    return stream0 + Bytes{0xFF, 0xFF} + stream1 + Bytes{0xFF, 0xFF, 0x1A};
}

}  // namespace tone::test

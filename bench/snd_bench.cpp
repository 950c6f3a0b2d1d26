// toneback's core on an SND file of full streams: loading and converting it
// into MML lines (dropped) and MIDI events.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "common/byte_source.h"
#include "snd/code_tables.h"
#include "smf/midi_track_builder.h"
#include "mml/mml_line_sink.h"
#include "convert/snd_converter.h"
#include "snd/snd_reader.h"
#include "report/snd_run.h"

namespace {

using tone::LengthCode;

// Counts what it is given, so that the writing is not optimised away.
class CountingSink final : public tone::MmlLineSink {
public:
    std::expected<void, tone::Error> writeLine(std::string_view line) override {
        bytes += line.size() + 2;
        return {};
    }
    std::size_t bytes = 0;
};

// A tempo change in each class, then notes of every pitch and rests of the
// lengths up to a half (one pair in stream 0) until stream 0 holds 2046
// bytes and its end mark: 1021 records.
std::vector<std::uint8_t> fullStreamsFile() {
    std::vector<std::uint8_t> stream0 = {0x07, 0x00, 0x04, 0x00};
    std::vector<std::uint8_t> stream1 = {0x00, 0x00, 0x78, 0x00};
    for (int i = 0; stream0.size() < 2046; ++i) {
        if (i == 500) {
            stream0.insert(stream0.end(), {0x07, 0x00, 0x09, 0x00});
            stream1.insert(stream1.end(), {0x02, 0x00, 0x48, 0x00});
            continue;
        }
        const int tempoClass = i < 500 ? 0 : 1;
        const int k = i % 15;
        const bool rest = i % 4 == 3;
        const std::uint8_t code = rest ? 0x56 : static_cast<std::uint8_t>(26 + (i * 7) % 48);
        const LengthCode& entry = (rest ? tone::restLengthCodes : tone::noteLengthCodes)[tempoClass][k];
        stream0.insert(stream0.end(), {code, entry.last});
        stream1.insert(stream1.end(), {code, entry.notation});
    }
    std::vector<std::uint8_t> file = stream0;
    file.insert(file.end(), {0xFF, 0xFF});
    file.insert(file.end(), stream1.begin(), stream1.end());
    file.insert(file.end(), {0xFF, 0xFF, 0x1A});
    return file;
}

void BM_LoadAndConvertFullSnd(benchmark::State& state) {
    const std::vector<std::uint8_t> file = fullStreamsFile();
    auto reader = std::make_unique<tone::SndReader>();
    CountingSink sink;
    for (auto _ : state) {
        tone::SpanSource source(file);
        auto midi = std::make_unique_for_overwrite<tone::MidiTrackBuilder>();
        if (!reader->load(source) || !tone::convertSnd(*reader, sink, *midi)) {
            state.SkipWithError("the file did not convert");
            break;
        }
        benchmark::DoNotOptimize(midi->trackBytes().size());
    }
    benchmark::DoNotOptimize(sink.bytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_LoadAndConvertFullSnd);

// The whole run, as the programs make it: MML text, the MIDI file's bytes and
// the report (the streams' figures).
void BM_RunFullSnd(benchmark::State& state) {
    const std::vector<std::uint8_t> file = fullStreamsFile();
    for (auto _ : state) {
        const tone::TuneReport report = tone::runSnd(std::span(file));
        if (report.error) {
            state.SkipWithError("the file did not convert");
            break;
        }
        benchmark::DoNotOptimize(report.midi.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_RunFullSnd);

}  // namespace

BENCHMARK_MAIN();

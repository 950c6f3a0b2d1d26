// tonewright's core on the two inputs that matter for speed: a tune that
// fills the SND streams, and a large text of comment lines.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "common/byte_source.h"
#include "common/note_lengths.h"
#include "convert/mml_translator.h"
#include "mml/mml_scanner.h"
#include "report/mml_run.h"
#include "shell/progress_fill.h"
#include "snd/code_tables.h"
#include "snd/snd_format.h"

namespace {

std::span<const std::uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Notes of every pitch and rests, of all 20 lengths, the short ones most
// often, with a tempo change in each class now and then, until stream 0 is
// as full as it can be. Returns the text and counts its events.
std::string capacityTune(int& events) {
    static constexpr const char* kNotes[] = {"C", "D+", "E", "F#", "G", "A-", "B", "C"};
    static constexpr const char* kTempos[] = {"T120", "T72", "T200", "T96"};
    std::string text = "; a tune that fills the streams\r\n";
    int used = 2;  // stream 0's end mark
    int tempoClass = 0;
    events = 0;
    for (int i = 0;; ++i) {
        if (i % 250 == 0) {
            const std::string tempo = kTempos[(i / 250) % 4];
            if (used + 4 > tone::snd::kStreamCapacity) break;
            text += tempo + " ";
            used += 4;
            tempoClass = tempo == "T72" || tempo == "T200" ? 1 : 0;
        }
        const int k = i % 5 == 4 ? 15 + (i / 5) % 5 : (i * 7) % 15;
        const bool rest = i % 6 == 5;
        const int bytes = 2 + 2 * tone::noteLengthCodes[tempoClass][k].continuations;
        if (used + bytes > tone::snd::kStreamCapacity) break;
        used += bytes;
        ++events;
        if (i % 40 == 0) text += i % 80 == 0 ? "O3 " : "O2 ";
        text += rest ? "R" : kNotes[i % 8];
        text += tone::lengthNames[k];
        // Four notes to a group, twelve groups to a line.
        if (i % 4 == 3) text += i % 48 == 47 ? "\r\n" : " ";
    }
    return text;
}

// The translation of `text` into both receivers, once per iteration.
void translateEachIteration(benchmark::State& state, const std::string& text) {
    tone::QuietView view;
    for (auto _ : state) {
        tone::MmlProgressFill progress(view, tone::progressStepFor(text.size()));
        tone::SpanSource source(bytesOf(text));
        const auto translation = std::make_unique<tone::MmlTranslation>();
        const auto result = tone::translateMml(source, *translation, progress);
        if (!result) state.SkipWithError("the text was refused");
        benchmark::DoNotOptimize(translation->snd.stream0().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void BM_CapacityTune(benchmark::State& state) {
    int events = 0;
    const std::string text = capacityTune(events);
    translateEachIteration(state, text);
    state.counters["events"] = events;
}
BENCHMARK(BM_CapacityTune)->Unit(benchmark::kMicrosecond);

// The whole run, as the programs make it: the translation, the files' bytes
// and the report (warnings, places, the streams' figures).
void BM_CapacityTuneRun(benchmark::State& state) {
    int events = 0;
    const std::string text = capacityTune(events);
    tone::QuietView view;
    for (auto _ : state) {
        tone::MmlProgressFill progress(view, tone::progressStepFor(text.size()));
        tone::SpanSource source(bytesOf(text));
        const tone::TuneReport report = tone::runMml({.text = source, .progress = &progress});
        if (report.error) state.SkipWithError("the text was refused");
        benchmark::DoNotOptimize(report.snd.data());
    }
    state.counters["events"] = events;
}
BENCHMARK(BM_CapacityTuneRun)->Unit(benchmark::kMicrosecond);

// Takes every event and keeps nothing: what the scan itself costs.
class Discard final : public tone::MmlEventReceiver {
public:
    bool tempo(int) override { return true; }
    bool note(int, float, int) override { return true; }
    bool rest(float, int) override { return true; }
    void end() override {}
};

void BM_CapacityTuneScanOnly(benchmark::State& state) {
    int events = 0;
    const std::string text = capacityTune(events);
    Discard snd;
    Discard midi;
    for (auto _ : state) {
        tone::SpanSource source(bytesOf(text));
        tone::NoProgress progress;
        tone::MmlScanner scanner(source, snd, midi, progress);
        if (!scanner.run()) state.SkipWithError("the tune was refused");
    }
}
BENCHMARK(BM_CapacityTuneScanOnly)->Unit(benchmark::kMicrosecond);

// 100 MB of 80-byte comment lines, every thousandth line a few commands that
// add no notes.
std::string commentText() {
    const std::string comment = "; " + std::string(76, 'x') + "\r\n";
    std::string text;
    text.reserve(100'000'000 + 100);
    for (int line = 0; text.size() < 100'000'000; ++line) text += line % 1000 == 999 ? "O2 L8 X1\r\n" : comment;
    return text;
}

void BM_CommentLines(benchmark::State& state) { translateEachIteration(state, commentText()); }
BENCHMARK(BM_CommentLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

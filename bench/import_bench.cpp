// The import of a MIDI file of 10,000 notes on 16 tracks: a melody, a bass,
// chords and drums, as a sequencer writes them (running status, note offs
// as note ons of velocity 0). `import_bench --write-midi FILE` writes the
// file for the whole-process timing (bench/whole_process.sh) and ends.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "report/import_run.h"
#include "smf/vlq.h"

namespace {

void be32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// 16 tracks of 625 notes each: track 1 the melody in the upper register,
// the others lower parts on their own channels, track 10 the drums.
std::vector<std::uint8_t> sixteenTracks() {
    std::vector<std::uint8_t> file = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 16, 0x01, 0xE0};
    for (int track = 0; track < 16; ++track) {
        std::vector<std::uint8_t> body;
        if (track == 0) body.insert(body.end(), {0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20});
        const int channel = track == 9 ? 9 : track % 16;
        body.insert(body.end(),
                    {0x00, static_cast<std::uint8_t>(0xC0 | channel), static_cast<std::uint8_t>(track * 7)});
        const std::uint8_t on = static_cast<std::uint8_t>(0x90 | channel);
        const int base = track == 0 ? 72 : track == 9 ? 36 : 40 + track;
        const std::uint32_t step = track == 0 ? 240 : 120 * (1 + track % 4);
        for (int i = 0; i < 625; ++i) {
            const auto key = static_cast<std::uint8_t>(base + (i * 5) % 12);
            tone::appendVlq(body, i == 0 ? 0 : step / 8);
            if (i == 0) body.push_back(on);
            body.insert(body.end(), {key, 100});  // running status
            tone::appendVlq(body, step - step / 8);
            body.insert(body.end(), {key, 0});
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        be32(file, static_cast<std::uint32_t>(body.size()));
        file.insert(file.end(), body.begin(), body.end());
    }
    return file;
}

void ImportSixteenTracks(benchmark::State& state) {
    const std::vector<std::uint8_t> file = sixteenTracks();
    for (auto _ : state) {
        tone::ImportRun run = tone::runImport(file, {});
        benchmark::DoNotOptimize(run);
        if (!run.accepted()) state.SkipWithError("the import failed");
    }
    state.counters["notes"] = 10000;
}
BENCHMARK(ImportSixteenTracks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write-midi") == 0) {
        const std::vector<std::uint8_t> file = sixteenTracks();
        std::FILE* out = std::fopen(argv[2], "wb");
        if (!out || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) return 1;
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

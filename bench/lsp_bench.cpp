// The language server on a full tune (both streams near their 2049 bytes):
// a keystroke's didChange to its diagnostics published, and a hover.

#include <benchmark/benchmark.h>

#include <string>

#include "lsp/language_server.h"

namespace {

// About a thousand eighth notes: two bytes each in both streams.
std::string fullTune() {
    std::string text = "; a tune that fills both streams\nT120 O2 L8\n";
    for (int line = 0; line < 127; ++line) text += "C D E F G A B R\n";
    return text;
}

std::string changeOf(const std::string& text, int version) {
    std::string escaped;
    for (const char c : text) escaped += c == '\n' ? std::string("\\n") : std::string(1, c);
    return R"({"jsonrpc":"2.0","method":"textDocument/didChange","params":{"textDocument":{"uri":"file:///t.mml","version":)" +
           std::to_string(version) + R"(},"contentChanges":[{"text":")" + escaped + R"("}]}})";
}

struct Server {
    std::size_t sentBytes = 0;
    tone::lsp::LanguageServer server{[this](const std::string& content) { sentBytes += content.size(); },
                                     [](const std::string&) {}, nullptr, "0"};
    Server() {
        server.receive(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})");
        server.receive(
            R"({"jsonrpc":"2.0","method":"textDocument/didOpen","params":{"textDocument":{"uri":"file:///t.mml","languageId":"tonemml","version":1,"text":""}}})");
    }
};

void BM_KeystrokeToDiagnostics(benchmark::State& state) {
    Server session;
    // The keystroke: an F typed and taken back, alternately.
    const std::string tune = fullTune();
    const std::string messages[2] = {changeOf(tune, 2), changeOf(tune + "F", 3)};
    int i = 0;
    for (auto _ : state) session.server.receive(messages[i++ & 1]);
    const auto* analysis = session.server.document("file:///t.mml");
    state.counters["stream0"] = static_cast<double>(analysis->report().profile->streamBytes[0]);
    state.counters["stream1"] = static_cast<double>(analysis->report().profile->streamBytes[1]);
}
BENCHMARK(BM_KeystrokeToDiagnostics)->Unit(benchmark::kMillisecond);

void BM_Hover(benchmark::State& state) {
    Server session;
    session.server.receive(changeOf(fullTune(), 2));
    // A note near the end of the tune, where finding it takes longest.
    const std::string hover =
        R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":{"textDocument":{"uri":"file:///t.mml"},"position":{"line":120,"character":4}}})";
    for (auto _ : state) session.server.receive(hover);
}
BENCHMARK(BM_Hover)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

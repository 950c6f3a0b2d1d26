// Runs a short tune both ways in memory through the tune run and prints the
// sizes of what it made and an error text in UTF-8: the whole path through
// MML, SND, MIDI and CP932, linked for WebAssembly.
#include <cstdio>
#include <span>
#include <string_view>

#include "common/cp932.h"
#include "common/error.h"
#include "report/mml_run.h"
#include "report/snd_run.h"

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

int main() {
    using namespace tone;
    const TuneReport tune = runMml(bytesOf("T120 O4 L4 CDEF GAB>C\r\n"));
    if (!tune.accepted()) return 1;
    std::printf("SND %zu bytes, MIDI %zu bytes, %zu events\n", tune.snd.size(), tune.midi.size(), tune.events.size());

    const TuneReport back = runSnd(tune.snd);
    if (!back.accepted() || !back.mml) return 1;
    std::printf("MML %zu bytes back\n", back.mml->size());

    const TuneReport failed = runMml(bytesOf("T120 O4 CDE$\r\n"));
    if (failed.accepted()) return 1;
    std::printf("%s (%zu notes)\n", cp932ToUtf8(displayErrorText(*failed.error)).c_str(), failed.notes.size());
    return 0;
}

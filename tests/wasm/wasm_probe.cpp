// Converts a short tune both ways in memory and prints the sizes of what it
// made and an error text in UTF-8: the cores' whole path through MML, SND,
// MIDI and CP932, linked for WebAssembly.
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "common/byte_source.h"
#include "common/cp932.h"
#include "common/error.h"
#include "convert/mml_translator.h"
#include "convert/snd_converter.h"
#include "mml/mml_line_sink.h"
#include "smf/smf_writer.h"
#include "snd/snd_reader.h"

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace

int main() {
    using namespace tone;
    const auto translation = std::make_unique<MmlTranslation>();
    SpanSource mml(bytesOf("T120 O4 L4 CDEF GAB>C\r\n"));
    if (!translateMml(mml, *translation)) return 1;
    const std::vector<std::uint8_t> snd = translation->snd.fileBytes();
    const std::vector<std::uint8_t> midi = SmfWriter::fileBytes(translation->midi.trackBytes());
    std::printf("SND %zu bytes, MIDI %zu bytes\n", snd.size(), midi.size());

    const auto reader = std::make_unique<SndReader>();
    SpanSource sndSource(snd);
    MmlTextBuffer text;
    const auto track = std::make_unique<MidiTrackBuilder>();
    if (!reader->load(sndSource) || !convertSnd(*reader, text, *track)) return 1;
    std::printf("MML %zu bytes back\n", text.text().size());

    SpanSource bad(bytesOf("T120 O4 CDE$\r\n"));
    const auto failed = translateMml(bad, *std::make_unique<MmlTranslation>());
    if (failed) return 1;
    std::printf("%s\n", cp932ToUtf8(displayErrorText(failed.error())).c_str());
    return 0;
}

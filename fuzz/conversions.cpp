#include "fuzz/conversions.h"

#include <algorithm>
#include <memory>

#include "convert/mml_translator.h"
#include "smf/midi_track_builder.h"
#include "smf/smf_writer.h"
#include "mml/mml_line_sink.h"
#include "convert/snd_converter.h"
#include "shell/progress_fill.h"
#include "snd/snd_reader.h"

namespace tone::fuzz {

void ProgressRange::fillProgress(float x) {
    ++drawings;
    lowest = std::min(lowest, x);
    highest = std::max(highest, x);
}

MmlConversion translateText(std::span<const std::uint8_t> text, std::size_t piece) {
    MmlConversion conversion;
    SpanSource source(text, piece);
    const auto translation = std::make_unique<MmlTranslation>();
    MmlProgressFill fill(conversion.progress, progressStepFor(text.size()));
    conversion.result = translateMml(source, *translation, fill);
    if (conversion.result) {
        const auto snd = translation->snd.fileBytes();
        conversion.snd.assign(snd.begin(), snd.end());
        conversion.midi = SmfWriter::fileBytes(translation->midi.trackBytes());
    }
    return conversion;
}

SndConversion convertFile(std::span<const std::uint8_t> file, std::size_t piece) {
    SndConversion conversion;
    SpanSource source(file, piece);
    const auto reader = std::make_unique<SndReader>();
    conversion.loaded = reader->load(source);
    if (!conversion.loaded) return conversion;
    MmlTextBuffer sink;
    const auto midi = std::make_unique<MidiTrackBuilder>();
    conversion.result = convertSnd(*reader, sink, *midi);
    conversion.text = sink.text();
    conversion.track.assign(midi->trackBytes().begin(), midi->trackBytes().end());
    if (conversion.result) conversion.midi = SmfWriter::fileBytes(midi->trackBytes());
    return conversion;
}

std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string describe(const Error& error) {
    return "error " + std::to_string(error.number) + " (" + std::to_string(error.first) + ", " +
           std::to_string(error.second) + ")";
}

}  // namespace tone::fuzz

// Converting one MML file into its SND and MIDI files.

#include <memory>

#include "common/texts.h"
#include "mml/mml_translator.h"
#include "shell/conversion_steps.h"
#include "shell/source_file.h"
#include "smf/smf_writer.h"

namespace tone {

std::expected<void, Error> convertMmlFile(const ConversionPaths& paths, ConversionView& view,
                                          FileSystem& fileSystem) {
    view.showPaths(paths);
    auto source = openSource(paths);
    if (!source) return std::unexpected(source.error());
    const float progressStep = progressStepFor(static_cast<std::uint64_t>(source->size));
    view.drawFrame();

    view.setStatus(texts::kStatusConverting);
    const auto translation = std::make_unique<MmlTranslation>();
    if (auto translated = translateMml(source->file, *translation, view, progressStep); !translated)
        return translated;
    source->file.close();

    view.setStatus(texts::kStatusWritingSnd);
    if (auto written = translation->snd.writeFile(paths.firstOutput, fileSystem); !written) return written;
    view.setStatus(texts::kStatusWritingSmf);
    if (auto written = SmfWriter::writeFile(paths.midi, translation->midi.trackBytes(), fileSystem); !written)
        return written;
    view.converted();
    view.fillProgress(kFullProgress);
    view.setStatus({});
    return {};
}

}  // namespace tone

// Converting one MML file into its SND and MIDI files.

#include <memory>

#include "common/texts.h"
#include "convert/mml_translator.h"
#include "shell/conversion_steps.h"
#include "shell/progress_fill.h"
#include "shell/responsive_source.h"
#include "shell/source_file.h"
#include "smf/smf_writer.h"

namespace tone {

std::expected<void, Error> convertMmlFile(const ConversionPaths& paths, ConversionView& view,
                                          FileSystem& fileSystem) {
    view.showPaths(paths);
    auto source = openSource(paths);
    if (!source) return std::unexpected(source.error());
    MmlProgressFill progress(view, progressStepFor(static_cast<std::uint64_t>(source->size)));
    view.drawFrame();

    view.setStatus(texts::kStatusConverting);
    const auto translation = std::make_unique<MmlTranslation>();
    ResponsiveSource input(source->file, view);
    if (auto translated = translateMml(input, *translation, progress); !translated) return translated;
    source->file.close();

    view.setStatus(texts::kStatusWritingSnd);
    if (auto written = writeWholeFile(paths.firstOutput, translation->snd.fileBytes(), fileSystem); !written) return written;
    view.setStatus(texts::kStatusWritingSmf);
    if (auto written = writeWholeFile(paths.midi, SmfWriter::fileBytes(translation->midi.trackBytes()), fileSystem); !written)
        return written;
    view.converted();
    view.fillProgress(kFullProgress);
    view.setStatus({});
    return {};
}

}  // namespace tone

/*
 * Writes an import's text and, unless only the text is wanted, its SND and MIDI bytes, stopping at
 * the first failure.
 */
#include "shell/import_outputs.h"

#include "output/file_output.h"

namespace tone {

std::expected<void, Error> writeImportFiles(const ConversionPaths& paths, const ImportRun& run, ImportFiles files,
                                            FileSystem& fileSystem) {
    const std::string& text = run.import.mml;
    // A view of the run's own string, not a copy: `run` must stay unchanged until the write
    // returns.
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (auto written = writeWholeFile(paths.source, bytes, fileSystem); !written) return written;
    if (files == ImportFiles::Text) return {};
    if (auto written = writeWholeFile(paths.firstOutput, run.tune.snd, fileSystem); !written) return written;
    return writeWholeFile(paths.midi, run.tune.midi, fileSystem);
}

}  // namespace tone

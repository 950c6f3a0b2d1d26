/*
 * Replaces a file with new bytes by way of an OutputFile, which is committed only if every byte
 * was appended and the file on disk still has the state the caller read.
 */
#include "shell/file_rewrite.h"

#include <utility>

#include "common/texts.h"
#include "output/file_output.h"
#include "system/file_identity.h"

namespace tone {

std::expected<void, Error> rewriteFile(const std::string& path, std::span<const std::uint8_t> bytes,
                                       const FileState& asRead) {
    const std::string target = linkedFile(path);
    auto output = OutputFile::create(target);
    if (!output) return std::unexpected(output.error());
    if (auto written = output->append(bytes); !written) {
        // A failed write is reported under the name the author gave.
        Error error = std::move(written.error());
        error.path = path;
        return std::unexpected(std::move(error));
    }
    // Compared after the writing, not before, so that a save made while the bytes were being
    // written is noticed too.
    if (stateOf(target) != asRead) {
        output->abandon();
        return std::unexpected(Error::system(RunStep::SourceChanged, 0, path));
    }
    return output->commitAsWritten();
}

}  // namespace tone

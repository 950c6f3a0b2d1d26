#include "shell/file_rewrite.h"

#include <utility>

#include "common/texts.h"
#include "output/file_output.h"
#include "system/file_identity.h"

namespace tone {

std::expected<void, Error> rewriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    auto output = OutputFile::create(linkedFile(path));
    if (!output) return std::unexpected(output.error());
    if (auto written = output->append(bytes); !written) {
        // A failed write is reported under the name the author gave.
        Error error = std::move(written.error());
        error.path = path;
        return std::unexpected(std::move(error));
    }
    return output->commitAsWritten();
}

}  // namespace tone

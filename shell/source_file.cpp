/*
 * Opens the source and gathers every refusal about it in one place, the conversion's overload
 * adding its output check to the plain one.
 */
#include "shell/source_file.h"

#include <utility>

namespace tone {

std::expected<OpenedSource, Error> openSource(const std::string& path) {
    auto file = SourceFile::open(path);
    if (!file) return std::unexpected(file.error());
    auto size = sourceFileSize(path);
    if (!size) return std::unexpected(size.error());
    // The error carries the path, as a size of 0 gives no system error to report.
    if (*size == 0) return std::unexpected(Error::system(RunStep::EmptySource, 0, path));
    return OpenedSource{std::move(*file), *size};
}

std::expected<OpenedSource, Error> openSource(const ConversionPaths& paths) {
    auto source = openSource(paths.source);
    if (!source) return source;
    for (const std::string* output : {&paths.firstOutput, &paths.midi})
        if (source->file.isSameFile(*output))
            return std::unexpected(Error::system(RunStep::OutputIsSource, 0, *output));
    return source;
}

// The closure holds its own copy of the path, so it stays usable after the caller's string is
// gone.
std::function<std::unique_ptr<ByteSource>()> sourceAgain(const std::string& path) {
    return [path]() -> std::unique_ptr<ByteSource> {
        auto again = SourceFile::open(path);
        if (!again) return nullptr;
        return std::make_unique<SourceFile>(std::move(*again));
    };
}

}  // namespace tone

#include "shell/source_file.h"

#include <utility>


namespace tone {

std::expected<OpenedSource, Error> openSource(const ConversionPaths& paths) {
    auto file = SourceFile::open(paths.source);
    if (!file) return std::unexpected(file.error());
    auto size = sourceFileSize(paths.source);
    if (!size) return std::unexpected(size.error());
    if (*size == 0) return std::unexpected(Error::system(RunStep::EmptySource, 0, paths.source));
    for (const std::string* output : {&paths.firstOutput, &paths.midi})
        if (file->isSameFile(*output)) return std::unexpected(Error::system(RunStep::OutputIsSource, 0, *output));
    return OpenedSource{std::move(*file), *size};
}

}  // namespace tone

#include "shell/rendered_file.h"

#include "system/file_identity.h"

namespace tone {

namespace {

struct Entry {
    std::string folder;
    std::string name;
};

Entry entryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {".", path};
    return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

// Whether the two paths name one file: the same file if both exist (another
// spelling, a hard link), otherwise the same name in the same folder.
bool namesOneFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const auto first = identityOf(a), second = identityOf(b);
    if (first && second) return first == second;
    const Entry firstEntry = entryOf(a), secondEntry = entryOf(b);
    return firstEntry.name == secondEntry.name && sameFile(firstEntry.folder, secondEntry.folder);
}

}  // namespace

std::expected<void, Error> refuseRenderingOverConversion(const ConversionPaths& paths,
                                                         const std::string& renderedFile) {
    if (renderedFile.empty()) return {};
    for (const std::string* path : {&paths.source, &paths.firstOutput, &paths.midi})
        if (namesOneFile(renderedFile, *path))
            return std::unexpected(Error::system(RunStep::RenderedIsConversionFile, 0, *path));
    return {};
}

}  // namespace tone

#include "shell/rendered_file.h"

#include <sys/stat.h>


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

bool sameIdentity(const std::string& a, const std::string& b, bool& bothExist) {
    struct stat first {}, second {};
    bothExist = ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0;
    return bothExist && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

// Whether the two paths name one file: the same file if both exist (another
// spelling, a hard link), otherwise the same name in the same folder.
bool sameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    bool bothExist = false;
    if (sameIdentity(a, b, bothExist)) return true;
    if (bothExist) return false;
    const Entry first = entryOf(a), second = entryOf(b);
    bool foldersExist = false;
    return first.name == second.name && sameIdentity(first.folder, second.folder, foldersExist);
}

}  // namespace

std::expected<void, Error> refuseRenderingOverConversion(const ConversionPaths& paths,
                                                         const std::string& renderedFile) {
    if (renderedFile.empty()) return {};
    for (const std::string* path : {&paths.source, &paths.firstOutput, &paths.midi})
        if (sameFile(renderedFile, *path))
            return std::unexpected(Error::system(RunStep::RenderedIsConversionFile, 0, *path));
    return {};
}

}  // namespace tone

/*
 * Owns one descriptor that can move from object to object, with -1 marking an object that holds
 * none, so a moved-from object closes nothing.
 */
#include "system/source_file.h"

#include <utility>

namespace tone {

SourceFile::SourceFile(std::string path, int descriptor, FileIdentity identity)
    : path_(std::move(path)), descriptor_(descriptor), identity_(identity) {}

SourceFile::SourceFile(SourceFile&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)), identity_(other.identity_) {}

SourceFile& SourceFile::operator=(SourceFile&& other) noexcept {
    if (this != &other) {
        // Closed first, or the descriptor held so far would leak when overwritten.
        close();
        path_ = std::move(other.path_);
        descriptor_ = std::exchange(other.descriptor_, -1);
        identity_ = other.identity_;
    }
    return *this;
}

SourceFile::~SourceFile() { close(); }

bool SourceFile::isSameFile(const std::string& outputPath) const {
    // An output that does not exist yet has no identity, which compares unequal to identity_.
    return outputPath == path_ || identityOf(outputPath) == identity_;
}

}  // namespace tone

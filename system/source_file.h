#pragma once
// A file opened to be read: a source of a conversion, read in pieces through
// its descriptor so that a file of any size can be read. Only a regular file
// opens: a folder, a FIFO, a device or a socket is refused at once (none has
// a size to convert, and a FIFO or a device may never end), without waiting
// on a FIFO that has no writer.

#include <cstdint>
#include <expected>
#include <string>

#include "common/byte_source.h"
#include "common/error.h"
#include "system/file_identity.h"

namespace tone {

class SourceFile final : public ByteSource {
public:
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;
    SourceFile(SourceFile&& other) noexcept;
    SourceFile& operator=(SourceFile&& other) noexcept;
    ~SourceFile() override;

    static std::expected<SourceFile, Error> open(std::string path);

    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override;
    // The source is closed as soon as its stage has read it.
    void close();
    // The state of the file open, as it is now; none once closed.
    std::optional<FileState> state() const;

    // Whether writing `outputPath` would replace this very file: the same
    // path bytes, or another name of the file opened (system/file_identity.h).
    bool isSameFile(const std::string& outputPath) const;

private:
    SourceFile(std::string path, int descriptor, FileIdentity identity);

    std::string path_;
    int descriptor_ = -1;
    FileIdentity identity_;
};

// The size in bytes that the directory entry of `path` gives.
std::expected<std::int64_t, Error> sourceFileSize(const std::string& path);

}  // namespace tone

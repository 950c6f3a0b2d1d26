#pragma once
// The source file of a conversion, read in pieces through its descriptor so
// that a file of any size can be converted. Its size is taken from the
// directory entry of its path, as the progress bar is set up from that.

#include <sys/types.h>

#include <cstdint>
#include <expected>
#include <string>

#include "common/byte_source.h"
#include "common/error.h"
#include "shell/output_paths.h"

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

    // Whether writing `outputPath` would replace this very file: the same
    // path bytes, or an existing file on the same device with the same inode
    // (another spelling of the path, a hard link, a case-folding file system).
    bool isSameFile(const std::string& outputPath) const;


private:
    SourceFile(std::string path, int descriptor, dev_t device, ino_t inode);

    std::string path_;
    int descriptor_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// The size in bytes that the directory entry of `path` gives. A source of
// 0 bytes cannot be converted (the progress step is 300 / size).
std::expected<std::int64_t, Error> sourceFileSize(const std::string& path);

// Opens the source, checks its size and refuses outputs that would replace
// it, before any output is created.
struct OpenedSource {
    SourceFile file;
    std::int64_t size = 0;
};
std::expected<OpenedSource, Error> openSource(const ConversionPaths& paths);

}  // namespace tone

#pragma once
// A source whose reads fail once it has handed out its bytes, as a file does
// whose disk goes away while it is read.

#include <algorithm>
#include <cerrno>
#include <span>
#include <string>
#include <string_view>

#include "common/byte_source.h"
#include "common/error.h"

namespace tone::fake {

class FailingSource final : public ByteSource {
public:
    explicit FailingSource(std::string_view bytes, std::string path = "song.mml")
        : bytes_(bytes), path_(std::move(path)) {}

    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override {
        if (bytes_.empty()) return std::unexpected(Error::system(RunStep::ReadSource, EIO, path_));
        const std::size_t count = std::min(buffer.size(), bytes_.size());
        std::copy_n(bytes_.begin(), count, buffer.begin());
        bytes_.remove_prefix(count);
        return count;
    }

private:
    std::string_view bytes_;
    std::string path_;
};

}  // namespace tone::fake

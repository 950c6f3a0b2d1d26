#include "smf/smf_writer.h"

#include "common/byte_order.h"

namespace tone {

std::vector<std::uint8_t> SmfWriter::fileBytes(std::span<const std::uint8_t> trackBytes) {
    std::vector<std::uint8_t> file;
    file.reserve(kPrefixSize + trackBytes.size());
    file.insert(file.end(), kHeader.begin(), kHeader.end());
    file.insert(file.end(), kTrackMark.begin(), kTrackMark.end());
    // The track length covers the time signature and every event byte.
    std::array<std::uint8_t, 4> length{};
    putBe32(length, static_cast<std::uint32_t>(trackBytes.size() + kTimeSignature.size()));
    file.insert(file.end(), length.begin(), length.end());
    file.insert(file.end(), kTimeSignature.begin(), kTimeSignature.end());
    file.insert(file.end(), trackBytes.begin(), trackBytes.end());
    return file;
}

std::expected<void, Error> SmfWriter::writeFile(const std::string& path, std::span<const std::uint8_t> trackBytes,
                                                FileSystem& fileSystem) {
    return writeWholeFile(path, fileBytes(trackBytes), fileSystem);
}

}  // namespace tone

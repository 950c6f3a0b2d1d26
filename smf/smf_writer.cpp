/*
 * Assembles the whole file in memory by copying its fixed parts and the track's events to set
 * offsets.
 */
#include "smf/smf_writer.h"

#include <algorithm>

#include "common/byte_order.h"

namespace tone {

// For 100 event bytes the file has 130 bytes and its length field says 108. No end of track is
// added, so trackBytes must already contain it.
std::vector<std::uint8_t> SmfWriter::fileBytes(std::span<const std::uint8_t> trackBytes) {
    std::vector<std::uint8_t> file(kPrefixSize + trackBytes.size());
    const std::span<std::uint8_t> out(file);
    std::copy(kHeader.begin(), kHeader.end(), out.begin());
    std::copy(kTrackMark.begin(), kTrackMark.end(), out.begin() + 14);
    // The track length covers the time signature and every event byte.
    putBe32(out.subspan<18, 4>(), static_cast<std::uint32_t>(trackBytes.size() + kTimeSignature.size()));
    std::copy(kTimeSignature.begin(), kTimeSignature.end(), out.begin() + 22);
    std::copy(trackBytes.begin(), trackBytes.end(), out.begin() + kPrefixSize);
    return file;
}

}  // namespace tone

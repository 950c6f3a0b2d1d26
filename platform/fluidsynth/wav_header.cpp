#include "platform/fluidsynth/wav_header.h"

#include <string_view>
#include <utility>

namespace tone {

namespace {

// A 32-bit size of this value in an RF64 file means "see the ds64 chunk".
constexpr std::uint32_t kSizeInDs64 = 0xFFFFFFFF;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint32_t kFmtChunkSize = 16;
constexpr std::uint32_t kDs64ChunkSize = 28;

class HeaderBytes {
public:
    void tag(std::string_view fourLetters) { bytes_.insert(bytes_.end(), fourLetters.begin(), fourLetters.end()); }
    void le16(std::uint16_t value) { le(value, 2); }
    void le32(std::uint32_t value) { le(value, 4); }
    void le64(std::uint64_t value) { le(value, 8); }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    void le(std::uint64_t value, int count) {
        for (int i = 0; i < count; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> wavHeader(std::uint64_t frames, std::uint32_t sampleRate, std::uint16_t channels) {
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * (kWavBitsPerSample / 8));
    const std::uint64_t dataSize = frames * blockAlign;
    // The RIFF size counts everything after its own field.
    const std::uint64_t riffSize = kRiffHeaderSize - 8 + dataSize;
    const bool rf64 = riffSize >= kSizeInDs64;
    HeaderBytes header;
    header.tag(rf64 ? "RF64" : "RIFF");
    header.le32(rf64 ? kSizeInDs64 : static_cast<std::uint32_t>(riffSize));
    header.tag("WAVE");
    if (rf64) {
        header.tag("ds64");
        header.le32(kDs64ChunkSize);
        header.le64(kRf64HeaderSize - 8 + dataSize);  // RIFF size
        header.le64(dataSize);                        // data size
        header.le64(frames);                          // sample count
        header.le32(0);                               // no table of other chunks' sizes
    }
    header.tag("fmt ");
    header.le32(kFmtChunkSize);
    header.le16(kPcmFormat);
    header.le16(channels);
    header.le32(sampleRate);
    header.le32(sampleRate * blockAlign);  // bytes per second
    header.le16(blockAlign);
    header.le16(kWavBitsPerSample);
    header.tag("data");
    header.le32(rf64 ? kSizeInDs64 : static_cast<std::uint32_t>(dataSize));
    return header.take();
}

}  // namespace tone

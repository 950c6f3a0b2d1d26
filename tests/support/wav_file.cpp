/*
 * Parses a RIFF/WAVE file into interleaved 16-bit samples and measures loudness over stretches of
 * time. readWavFile walks the chunks until it meets the sample data, and firstSound calls rms
 * window by window. A file that is cut short or not 16-bit gives no value rather than a partial
 * one.
 */
#include "tests/support/wav_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace tone::test {
namespace {

// Reads a little-endian number from its last byte down: 44 AC gives 0xAC44, which is 44100. The
// caller makes sure that at + count lies within the bytes.
std::uint32_t le(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

}  // namespace

double WavFile::rms(double fromSeconds, double toSeconds) const {
    // The time is cut to a whole frame before the multiplication by channels, so a stretch starts
    // on the first channel. In stereo at 44100 Hz, 0.5 s gives frame 22050 and index 44100.
    const auto first = static_cast<std::size_t>(std::max(0.0, fromSeconds) * sampleRate) * channels;
    const auto last = std::min(samples.size(), static_cast<std::size_t>(toSeconds * sampleRate) * channels);
    // An empty stretch, or one past the end, counts as silence and avoids a division by zero.
    if (first >= last) return 0;
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(last - first)) / 32768.0;
}

std::optional<double> WavFile::firstSound(double threshold, double windowSeconds) const {
    // windowSeconds must be above zero for the search to advance. The last window may reach past
    // the end, where rms measures just the samples that exist.
    for (double at = 0; at < seconds(); at += windowSeconds)
        if (rms(at, at + windowSeconds) > threshold) return at;
    return std::nullopt;
}

std::optional<WavFile> readWavFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || !std::equal(bytes.begin(), bytes.begin() + 4, "RIFF") ||
        !std::equal(bytes.begin() + 8, bytes.begin() + 12, "WAVE"))
        return std::nullopt;
    WavFile wav;
    int bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t length = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Subtracting from the size, which the loop condition keeps at or above body, avoids a sum
        // that could overflow.
        if (length > bytes.size() - body) return std::nullopt;
        if (std::equal(bytes.begin() + at, bytes.begin() + at + 4, "fmt ") && length >= 16) {
            wav.channels = static_cast<int>(le(bytes, body + 2, 2));
            wav.sampleRate = static_cast<int>(le(bytes, body + 4, 4));
            bits = static_cast<int>(le(bytes, body + 14, 2));
        } else if (std::equal(bytes.begin() + at, bytes.begin() + at + 4, "data")) {
            // The format chunk has to come before the data, since bits is still 0 without it.
            if (bits != 16 || wav.channels == 0) return std::nullopt;
            wav.samples.resize(length / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i)
                wav.samples[i] = static_cast<std::int16_t>(le(bytes, body + 2 * i, 2));
            return wav;
        }
        // RIFF chunks are padded to an even length: a body at 20 with length 5 is followed by a
        // chunk at 26.
        at = body + length + (length & 1);
    }
    return std::nullopt;
}

}  // namespace tone::test

#pragma once
// Reads back the 16-bit PCM WAV files that file rendering writes,
// for measuring where a rendered tune sounds and where it is silent.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tone::test {

struct WavFile {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;  // interleaved

    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
    double seconds() const { return sampleRate ? double(frames()) / sampleRate : 0; }
    // Root mean square of all channels in [from, to) seconds, full scale 1.0.
    double rms(double fromSeconds, double toSeconds) const;
    // Start of the first window of `windowSeconds` whose RMS exceeds `threshold`.
    std::optional<double> firstSound(double threshold, double windowSeconds) const;
};

std::optional<WavFile> readWavFile(const std::string& path);

}  // namespace tone::test

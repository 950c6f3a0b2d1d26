#pragma once
// Running the MML translation over a text in memory, read whole and a byte
// at a time, so that every case also shows that the pieces of the source do
// not change the result.

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_source.h"
#include "common/error.h"
#include "shell/conversion_view.h"

namespace tone::test {

using Bytes = std::vector<std::uint8_t>;

inline std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A view that keeps every fill it is asked to draw.
class ProgressRecorder final : public ConversionView {
public:
    void setStatus(std::string_view) override {}
    void fillProgress(float x) override { fills.push_back(x); }
    void stillWorking() override {}
    void showPaths(const ConversionPaths&) override {}
    void drawFrame() override {}
    void outputOpened(OutputFile*) override {}
    std::vector<float> fills;
};

struct Translation {
    std::expected<void, Error> result;
    Bytes snd;    // the SND file without the closing 0x1A
    Bytes track;  // the MIDI track's event bytes
    std::vector<float> fills;
};

// Translates the text read whole and read a byte at a time, and expects the
// two to agree in everything; returns the first. The fills are those the
// shell draws with this step per byte.
Translation translate(std::string_view text, float progressStep = 1.0f);

// The MML error of a text that must be refused.
Error mmlErrorOf(std::string_view text);

}  // namespace tone::test

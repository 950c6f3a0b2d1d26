#pragma once
// One conversion of each direction on bytes held in memory, with everything
// a promise may need to look at afterwards: the result, the output bytes and
// what the progress bar was asked to draw.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/byte_source.h"
#include "common/error.h"
#include "mml/mml_event_watcher.h"
#include "shell/conversion_view.h"

namespace tone::fuzz {

using Bytes = std::vector<std::uint8_t>;

// Keeps the extremes of the progress fill instead of every drawing.
class ProgressRange final : public ConversionView {
public:
    void setStatus(std::string_view) override {}
    void fillProgress(float x) override;
    void stillWorking() override {}
    void showPaths(const ConversionPaths&) override {}
    void drawFrame() override {}
    void outputOpened(OutputFile*) override {}

    long long drawings = 0;
    float lowest = std::numeric_limits<float>::infinity();
    float highest = -std::numeric_limits<float>::infinity();
};

inline constexpr std::size_t kWholeInput = std::numeric_limits<std::size_t>::max();

// tonewright on MML text.
struct MmlConversion {
    std::expected<void, Error> result;
    Bytes snd;                              // the SND file's bytes without the closing 0x1A; empty after an error
    Bytes midi;                             // the MIDI file's bytes without the closing 0x1A; empty after an error
    std::optional<TextPlace> loneLineFeed;  // as the run found it on its way
    ProgressRange progress;
};
MmlConversion translateText(std::span<const std::uint8_t> text, std::size_t piece = kWholeInput);

// toneback on SND bytes.
struct SndConversion {
    std::expected<void, Error> loaded;
    std::expected<void, Error> result;  // the record walk; only when the file loaded
    Bytes streams;                      // both streams as loaded, end marks included
    std::string text;                   // the MML lines written, each with its CR LF
    Bytes midi;                         // the MIDI file's bytes without 0x1A; empty unless converted
};
SndConversion convertFile(std::span<const std::uint8_t> file, std::size_t piece = kWholeInput);

std::span<const std::uint8_t> bytesOf(std::string_view text);
std::string describe(const Error& error);

}  // namespace tone::fuzz

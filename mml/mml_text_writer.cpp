/*
 * Hands finished lines to the sink, numbers formatted in small local arrays, and passes a sink
 * error back to the caller.
 */
#include "mml/mml_text_writer.h"

#include <charconv>
#include <span>

namespace tone {

namespace {

// A number as MML text: decimal digits, no sign and no leading space.
std::size_t putDigits(int value, std::span<char> out) {
    // to_chars adds no final zero, so the length is taken from its end pointer.
    const auto result = std::to_chars(out.data(), out.data() + out.size(), value);
    return static_cast<std::size_t>(result.ptr - out.data());
}

}  // namespace

std::expected<void, Error> MmlTextWriter::writePending() {
    if (size_ == 0) return {};
    auto written = sink_.writeLine(pendingText());
    // Emptied even if the sink failed, so the same text is not written twice.
    size_ = 0;
    return written;
}

std::expected<void, Error> MmlTextWriter::writeTempoLine(int tempo) {
    if (auto written = writePending(); !written) return written;
    std::array<char, 16> line{'T'};
    // At most eight digits after the T leave room for " X0": 12 of 16 bytes.
    std::size_t size = 1 + putDigits(tempo, std::span(line).subspan(1, 8));
    for (const char c : std::string_view(" X0")) line[size++] = c;
    return sink_.writeLine({line.data(), size});
}

std::expected<void, Error> MmlTextWriter::writeOctaveLine(int octave) {
    std::array<char, 16> line{'O'};
    const std::size_t size = 1 + putDigits(octave, std::span(line).subspan(1));
    return sink_.writeLine({line.data(), size});
}

}  // namespace tone

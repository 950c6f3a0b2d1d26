/*
 * Note, rest and octave text collects in pending_ until writePending hands it to the sink as one
 * line. The appends never flush by themselves, so checkLine has to run before each record. Tempo
 * and octave lines are built in local buffers and go straight to the sink.
 */
#include "snd/mml_text_writer.h"

#include <cassert>
#include <charconv>
#include <span>

namespace tone {

namespace {

constexpr std::size_t kLongestWaitingText = 69;

// A number as MML text: decimal digits, no sign and no leading space.
std::string_view digitsOf(int value, std::span<char> buffer) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no closing null, so the length comes from its end pointer; the view lives
    // only as long as the caller's buffer.
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

}  // namespace

void MmlTextWriter::append(std::string_view text) {
    assert(size_ + text.size() <= pending_.size());
    text.copy(pending_.data() + size_, text.size());
    size_ += text.size();
}

std::expected<void, Error> MmlTextWriter::writePending() {
    if (size_ == 0) return {};
    auto written = sink_.writeLine(pendingText());
    // Emptied even when the sink fails: the error is returned once and the text is not kept for a
    // retry.
    size_ = 0;
    return written;
}

std::expected<void, Error> MmlTextWriter::checkLine() {
    if (size_ > kLongestWaitingText) return writePending();
    return {};
}

std::expected<void, Error> MmlTextWriter::writeTempoLine(int tempo) {
    if (auto written = writePending(); !written) return written;
    // Tempo 120 gives "T120 X0"; eight digits would still take only 12 of the 16 bytes.
    std::array<char, 16> line{'T'};
    std::string_view digits = digitsOf(tempo, std::span(line).subspan(1, 8));
    std::size_t size = 1 + digits.size();
    // The view leaves out the literal's closing null, which looping over the array itself would
    // copy.
    for (const char c : std::string_view(" X0")) line[size++] = c;
    return sink_.writeLine({line.data(), size});
}

std::expected<void, Error> MmlTextWriter::writeOctaveLine(int octave) {
    std::array<char, 16> line{'O'};
    const std::string_view digits = digitsOf(octave, std::span(line).subspan(1));
    return sink_.writeLine({line.data(), 1 + digits.size()});
}

void MmlTextWriter::addOctaveMarks(OctaveStep step, int count) {
    const std::string_view mark = step == OctaveStep::Up ? ">" : "<";
    for (int i = 0; i < count; ++i) append(mark);
}

void MmlTextWriter::addNote(std::string_view name, std::string_view lengthName) {
    append(name);
    append(lengthName);
}

void MmlTextWriter::addRest(std::string_view lengthName) {
    append("R");
    append(lengthName);
}

std::expected<void, Error> MmlTextWriter::finish() { return writePending(); }

}  // namespace tone

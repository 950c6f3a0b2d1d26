#pragma once
// Writes toneback's MML text: one line per tempo change, one octave line
// before the first note, then the notes and rests run together without spaces
// and packed into lines of about 70 bytes. Octave changes between notes are
// relative marks. Everything it writes is ASCII.

#include <array>
#include <cassert>
#include <cstddef>
#include <expected>
#include <string_view>

#include "common/error.h"
#include "snd/mml_line_sink.h"

namespace tone {

enum class OctaveStep { Up, Down };

class MmlTextWriter {
public:
    explicit MmlTextWriter(MmlLineSink& sink) : sink_(sink) {}

    // The line rule: once the pending text is longer than 69 bytes it becomes
    // a line. Run before every record, so a line holds 70 to 80 bytes.
    std::expected<void, Error> checkLine() {
        if (size_ > kLongestWaitingText) return writePending();
        return {};
    }
    // "T" tempo " X0", after the pending text, which the tempo must follow.
    std::expected<void, Error> writeTempoLine(int tempo);
    // "O" octave. Pending text (rests before the first note) stays pending:
    // the octave changes nothing for them.
    std::expected<void, Error> writeOctaveLine(int octave);
    void addOctaveMarks(OctaveStep step, int count) {
        assert(size_ + static_cast<std::size_t>(count) <= pending_.size());
        const char mark = step == OctaveStep::Up ? '>' : '<';
        for (int i = 0; i < count; ++i) pending_[size_++] = mark;
    }
    void addNote(std::string_view name, std::string_view lengthName) {
        append(name);
        append(lengthName);
    }
    void addRest(std::string_view lengthName) {
        pending_[size_++] = 'R';
        append(lengthName);
    }
    // Writes what is pending as the last line, if anything is.
    std::expected<void, Error> finish() { return writePending(); }

    std::string_view pendingText() const { return {pending_.data(), size_}; }

private:
    static constexpr std::size_t kLongestWaitingText = 69;

    // A few bytes at a time: a plain loop beats a call to memmove.
    void append(std::string_view text) {
        assert(size_ + text.size() <= pending_.size());
        for (const char c : text) pending_[size_++] = c;
    }
    std::expected<void, Error> writePending();

    MmlLineSink& sink_;
    // At most 69 bytes wait when a record starts, and one record adds at most
    // five octave marks, a sharp note name and "16..".
    std::array<char, 96> pending_;
    std::size_t size_ = 0;
};

}  // namespace tone

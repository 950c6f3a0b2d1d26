#pragma once
// Writes toneback's MML text: one line per tempo change, one octave line
// before the first note, then the notes and rests run together without spaces
// and packed into lines of about 70 bytes. Octave changes between notes are
// relative marks. Everything it writes is ASCII.

#include <array>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <expected>
#include <string_view>

#include "common/error.h"
#include "mml/mml_line_sink.h"

namespace tone {

enum class OctaveStep { Up, Down };

// A piece of MML text of up to eight bytes, held in a slot of eight so that
// it is copied whole, without a loop whose length changes from note to note.
struct MmlWord {
    std::array<char, 8> bytes{};
    std::size_t size = 0;

    constexpr MmlWord() = default;
    constexpr MmlWord(std::string_view text) : size(text.size()) {
        assert(text.size() <= bytes.size());
        for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = text[i];
    }
    constexpr MmlWord(const char* text) : MmlWord(std::string_view(text)) {}
};

class MmlTextWriter {
public:
    explicit MmlTextWriter(MmlLineSink& sink) : sink_(sink) {}

    // The line rule: once the pending text is longer than 69 bytes it is
    // written as a line. Run before every record, so a line holds 70 to 80
    // bytes.
    std::expected<void, Error> writeLineIfLong() {
        if (size_ > kLongestWaitingText) return writePending();
        return {};
    }
    // "T" tempo " X0", after the pending text, which the tempo must follow.
    std::expected<void, Error> writeTempoLine(int tempo);
    // "O" octave. Pending text (rests before the first note) stays pending:
    // the octave changes nothing for them.
    std::expected<void, Error> writeOctaveLine(int octave);
    // count is 0 to 8 (an SND file spans six octaves).
    void addOctaveMarks(OctaveStep step, int count) {
        static constexpr MmlWord kUp = ">>>>>>>>", kDown = "<<<<<<<<";
        MmlWord marks = step == OctaveStep::Up ? kUp : kDown;
        marks.size = static_cast<std::size_t>(count);
        append(marks);
    }
    void addNote(const MmlWord& name, const MmlWord& lengthName) {
        append(name);
        append(lengthName);
    }
    void addRest(const MmlWord& lengthName) {
        static constexpr MmlWord kRest = "R";
        append(kRest);
        append(lengthName);
    }
    // Writes what is pending as the last line, if anything is.
    std::expected<void, Error> finish() { return writePending(); }

    std::string_view pendingText() const { return {pending_.data(), size_}; }

private:
    static constexpr std::size_t kLongestWaitingText = 69;

    // All eight bytes of the slot go in; those past the word's size are
    // overwritten by the next word or never written out.
    void append(const MmlWord& word) {
        assert(size_ + word.bytes.size() <= pending_.size() && word.size <= word.bytes.size());
        std::memcpy(pending_.data() + size_, word.bytes.data(), word.bytes.size());
        size_ += word.size;
    }
    std::expected<void, Error> writePending();

    MmlLineSink& sink_;
    // At most 69 bytes wait when a record starts, and one record adds at most
    // five octave marks, a sharp note name and "16..", and a word's slot may
    // reach eight bytes past that.
    std::array<char, 96> pending_;
    std::size_t size_ = 0;
};

}  // namespace tone

#pragma once
// Random tunes that tonewright accepts, for round trips through both
// programs. Every length of the table is reached, written plainly, through
// ties or through the default length; notes carry accidentals and jump
// between octaves; tempos change in both classes, also in mid-tune; rests
// take every length in both classes; a quarter of the tunes fill stream 0
// to 2048 bytes, as full as records of even sizes can make it. The text
// avoids the two pitch codes that do not come back: 25 (C- in octave 1,
// written back in octave 0) and 86 (B+ in octave 5, the rest code).
//
// The decisions come from a `Choices`: a seeded engine for tests, or the
// bytes of a fuzzer's input.

#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "snd/code_tables.h"
#include "common/note_lengths.h"
#include "mml/mml_pitch.h"
#include "snd/snd_format.h"

namespace tone::test {

class Choices {
public:
    virtual ~Choices() = default;
    // A number from 0 to count - 1; count is at least 1.
    virtual std::uint32_t pick(std::uint32_t count) = 0;
    bool percent(std::uint32_t chance) { return pick(100) < chance; }
};

class SeededChoices final : public Choices {
public:
    explicit SeededChoices(std::uint64_t seed) : engine_(seed) {}
    // The modulo keeps the sequence the same on every standard library.
    std::uint32_t pick(std::uint32_t count) override { return static_cast<std::uint32_t>(engine_() % count); }

private:
    std::mt19937_64 engine_;
};

// Two bytes of the input per decision; 0 once the input is used up, which
// ends the tune.
class ByteChoices final : public Choices {
public:
    explicit ByteChoices(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::uint32_t pick(std::uint32_t count) override {
        std::uint32_t value = 0;
        for (int i = 0; i < 2; ++i) value = value << 8 | (at_ < bytes_.size() ? bytes_[at_++] : 0);
        return value % count;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

namespace tune_detail {

// A length as the MML parser computes it: each part 1/N in single precision,
// times 1.5 or 1.75 for dots, summed in single precision.
struct LengthPart {
    std::string text;
    float value;
};

inline std::vector<LengthPart> lengthParts() {
    std::vector<LengthPart> parts;
    for (const int n : {1, 2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96}) {
        const float plain = 1.0f / static_cast<float>(n);
        parts.push_back({std::to_string(n), plain});
        parts.push_back({std::to_string(n) + ".", plain * 1.5f});
        parts.push_back({std::to_string(n) + "..", plain * 1.75f});
    }
    return parts;
}

// For each length index, tied lengths of two or three parts (joined by "^",
// to be replaced by any tie mark) that the parser sums to exactly that entry.
inline const std::array<std::vector<std::string>, kLengthCount>& tiedLengths() {
    static const auto tied = [] {
        std::array<std::vector<std::string>, kLengthCount> byIndex;
        const std::vector<LengthPart> parts = lengthParts();
        auto note = [&](const std::string& text, float total) {
            for (int k = 0; k < kLengthCount; ++k)
                if (total == noteLengthTable[k]) byIndex[k].push_back(text);
        };
        for (const LengthPart& a : parts)
            for (const LengthPart& b : parts) {
                const float ab = a.value + b.value;
                note(a.text + "^" + b.text, ab);
                for (const LengthPart& c : parts) note(a.text + "^" + b.text + "^" + c.text, ab + c.value);
            }
        return byIndex;
    }();
    return tied;
}

// The class of the tempo row tonewright chooses.
inline int classOfTempo(int tempo) { return nearestTempoRow(tempo)->tempoClass(); }

}  // namespace tune_detail

// What a tune may hold besides its events.
struct TuneShape {
    // No two rests in a row and no tempo that keeps the row in force: the
    // tunes whose MIDI files say all that their SND files hold.
    bool eventsApart = false;
};

namespace tune_detail {

// Writes one tune; see generateTune.
class TuneWriter {
public:
    explicit TuneWriter(Choices& choices, TuneShape shape = {}) : choices_(choices), shape_(shape) {}

    std::string write() {
        // Most tunes are short; a quarter of them fill stream 0 up to 2046
        // bytes and its end mark, one byte short of capacity, as every record
        // has an even size.
        const bool full = choices_.pick(4) == 3;
        budget_ = full ? kStreamRoom : static_cast<int>(choices_.pick(400));
        while (addEvent()) {
        }
        // Where a long record no longer fits, the shortest ones still may.
        while (full && addShortest()) {
        }
        return text_;
    }

private:
    static constexpr int kStreamRoom = 2047;  // a stream's 2049 bytes less its end mark

    bool addEvent() {
        addExtras();
        const std::uint32_t what = choices_.pick(20);
        if (what == 0) return addTempo();
        const int k = static_cast<int>(choices_.pick(kLengthCount));
        return what < 7 && restMayFollow() ? addRest(k) : addNote(k);
    }

    bool addShortest() {
        const int k = static_cast<int>(choices_.pick(15));  // up to a half: one pair in stream 0
        return choices_.percent(50) && restMayFollow() ? addRest(k) : addNote(k);
    }

    bool restMayFollow() const { return !shape_.eventsApart || !lastWasRest_; }

    bool fits(int bytes0, int bytes1) const {
        return count0_ + bytes0 <= budget_ && count0_ + bytes0 <= kStreamRoom && count1_ + bytes1 <= kStreamRoom;
    }
    void count(int bytes0, int bytes1) {
        count0_ += bytes0;
        count1_ += bytes1;
    }
    int soundBytes(int k) const { return 2 + 2 * noteLengthCodes[tempoClass_][k].continuations; }

    // What changes no stream: spaces, line ends, comments, X, L and octaves.
    void addExtras() {
        if (choices_.percent(10)) text_ += ' ';
        if (choices_.percent(8)) {
            text_ += "\r\n";
            if (choices_.percent(20)) {
                static constexpr const char* kComments[] = {"; a comment\r\n", "'T999 O9 ??\r\n", "*\r\n"};
                text_ += kComments[choices_.pick(3)];
            }
        }
        if (choices_.percent(2)) text_ += std::array{"X0", "X1", "X", "x0"}[choices_.pick(4)];
        if (choices_.percent(4)) addDefaultLength();
    }

    void addDefaultLength() {
        // Any length the parser can read, also ones outside the table (L3);
        // notes then only leave out their number when the default fits.
        static const std::vector<tune_detail::LengthPart> parts = tune_detail::lengthParts();
        const auto& part = parts[choices_.pick(static_cast<std::uint32_t>(parts.size()))];
        text_ += "L" + part.text;
        defaultLength_ = part.value;
    }

    bool addTempo() {
        if (!fits(4, 4)) return false;
        // A table tempo, or any tempo tonewright accepts (4 to 1279).
        int tempo = choices_.percent(50) ? tempoTable[choices_.pick(28)].tempo
                                         : 4 + static_cast<int>(choices_.pick(1276));
        if (shape_.eventsApart && nearestTempoRow(tempo) == row_)
            tempo = nearestTempoRow(tempo) == &tempoTable[0] ? tempoTable[1].tempo : tempoTable[0].tempo;
        row_ = nearestTempoRow(tempo);
        lastWasRest_ = false;
        tempoClass_ = tune_detail::classOfTempo(tempo);
        text_ += (choices_.percent(10) ? "t" : "T") + std::to_string(tempo);
        count(4, 4);
        return true;
    }

    bool addRest(int k) {
        if (!fits(soundBytes(k), 2)) return false;
        text_ += choices_.percent(10) ? "r" : "R";
        text_ += lengthText(k);
        count(soundBytes(k), 2);
        lastWasRest_ = true;
        return true;
    }

    bool addNote(int k) {
        if (!fits(soundBytes(k), 2)) return false;
        moveOctave();
        static constexpr char kLetters[] = "CDEFGAB";
        for (;;) {
            const std::uint32_t letter = choices_.pick(7);
            const std::uint32_t accidental = choices_.pick(6);  // mostly none
            const int shift = accidental == 1 ? -1 : accidental >= 2 && accidental <= 3 ? 1 : 0;
            const int pitchCode = noteNumberOf(octave_, semitoneOfLetter(kLetters[letter]) + shift) - snd::kPitchOffset;
            if (pitchCode == snd::kLowestPitchCode || pitchCode == snd::kRestCode) continue;
            const bool lower = choices_.percent(10);
            text_ += static_cast<char>(lower ? kLetters[letter] + ('a' - 'A') : kLetters[letter]);
            if (shift == -1) text_ += '-';
            if (shift == 1) text_ += accidental == 2 ? '+' : '#';
            break;
        }
        text_ += lengthText(k);
        count(soundBytes(k), 2);
        lastWasRest_ = false;
        return true;
    }

    void moveOctave() {
        const std::uint32_t move = choices_.pick(10);
        if (move == 0) {
            octave_ = 1 + static_cast<int>(choices_.pick(5));
            text_ += "O" + std::to_string(octave_);
        } else if (move <= 2 && octave_ < 5) {
            ++octave_;
            text_ += '>';
        } else if (move <= 4 && octave_ > 1) {
            --octave_;
            text_ += '<';
        }
    }

    // Length k as a note or rest may write it.
    std::string lengthText(int k) {
        const float length = noteLengthTable[k];
        const std::uint32_t form = choices_.pick(10);
        if (form < 3) {
            // Through the default: no number (or 0), dots applying to it.
            const std::string none = choices_.percent(20) ? "0" : "";
            if (defaultLength_ == length) return none;
            if (defaultLength_ * 1.5f == length) return none + ".";
            if (defaultLength_ * 1.75f == length) return none + "..";
        }
        const auto& tied = tune_detail::tiedLengths()[k];
        if (form >= 8 && !tied.empty()) {
            std::string text = tied[choices_.pick(static_cast<std::uint32_t>(tied.size()))];
            for (char& c : text)
                if (c == '^') c = "^_&"[choices_.pick(3)];
            return text;
        }
        return std::string(lengthNames[k]);
    }

    Choices& choices_;
    TuneShape shape_;
    const TempoRow* row_ = nullptr;
    bool lastWasRest_ = false;
    std::string text_;
    int budget_ = 0;
    int count0_ = 0;
    int count1_ = 0;
    int tempoClass_ = 0;
    int octave_ = 1;
    float defaultLength_ = 0.25f;
};

}  // namespace tune_detail

// One tune as MML text with CR LF line ends.
inline std::string generateTune(Choices& choices, TuneShape shape = {}) {
    return tune_detail::TuneWriter(choices, shape).write();
}

}  // namespace tone::test

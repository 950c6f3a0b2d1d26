/*
 * Turns a list of tempo, note and rest elements into MML text: commented header lines, a line of
 * defaults, then the music with a line break at each change of bar. The music is written in one
 * pass that carries the current octave and default length forward, so a word's meaning depends on
 * those before it and elements must come in playing order.
 */
#include "import/imported_tune.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/note_lengths.h"
#include "snd/code_tables.h"

namespace tone::import {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kLongestLine = 76;  // a bar of many short notes goes on over lines of this size
constexpr std::array<std::string_view, 12> kNoteNames = {"C",  "C+", "D",  "D+", "E",  "F",
                                                         "F+", "G",  "G+", "A",  "A+", "B"};

// A note's octave and name as the scanner reads them (note = 12 octave +
// semitone + 36): the lowest, 47, is C- of octave 1.
struct Pitch {
    int octave;
    std::string_view name;
};
constexpr Pitch pitchOf(int key) {
    // Without this case 47 would come out as B of octave 0; 48 is the plain C of octave 1.
    if (key < 48) return {1, "C-"};
    return {(key - 36) / 12, kNoteNames[(key - 36) % 12]};
}

// The length written most often, which the text's L makes the default.
int commonestLength(const std::vector<TuneElement>& elements) {
    std::array<int, kLengthCount> counts{};
    for (const TuneElement& element : elements)
        if (element.kind != TuneElement::Kind::Tempo) ++counts[element.k];
    // On a tie max_element returns the first, so the lowest index, the shortest length, wins.
    return static_cast<int>(std::max_element(counts.begin(), counts.end()) - counts.begin());
}

}  // namespace

std::string importedText(const std::vector<std::string>& header, const std::vector<TuneElement>& elements) {
    std::string text;
    for (const std::string& line : header) {
        text += ';';
        if (!line.empty()) text += ' ';
        text += line;
        text += kLineEnd;
    }
    const bool sounds = std::any_of(elements.begin(), elements.end(),
                                    [](const TuneElement& e) { return e.kind != TuneElement::Kind::Tempo; });
    const int defaultLength = sounds ? commonestLength(elements) : 0;
    const auto firstNote = std::find_if(elements.begin(), elements.end(),
                                        [](const TuneElement& e) { return e.kind == TuneElement::Kind::Note; });
    // Starting from the first note's own octave means that note needs no octave mark; 0 stands for
    // a tune without notes and suppresses the O command.
    int octave = firstNote == elements.end() ? 0 : pitchOf(firstNote->value).octave;
    if (sounds) {
        text += "L";
        text += lengthNames[defaultLength];
        if (octave != 0) text += " O" + std::to_string(octave);
        text += kLineEnd;
    }

    std::string line;
    const auto endLine = [&] {
        // Keeps a flush with nothing pending from writing a blank line.
        if (line.empty()) return;
        text += line;
        text += kLineEnd;
        line.clear();
    };
    std::int64_t bar = elements.empty() ? 0 : elements.front().bar;
    for (const TuneElement& element : elements) {
        if (element.bar != bar) endLine();
        bar = element.bar;
        std::string word;
        switch (element.kind) {
            case TuneElement::Kind::Tempo: word = "T" + std::to_string(tempoTable[element.value].tempo); break;
            case TuneElement::Kind::Rest: word = "R"; break;
            case TuneElement::Kind::Note: {
                const Pitch pitch = pitchOf(element.value);
                // Marks where they are no longer than an O command.
                const int step = pitch.octave - octave;
                // From octave 3 to 5 gives ">>", to 6 gives "O6"; an unchanged octave appends
                // nothing.
                if (std::abs(step) <= 2)
                    word.append(static_cast<std::size_t>(std::abs(step)), step > 0 ? '>' : '<');
                else
                    word = "O" + std::to_string(pitch.octave);
                octave = pitch.octave;
                word += pitch.name;
                break;
            }
        }
        if (element.kind != TuneElement::Kind::Tempo && element.k != defaultLength) word += lengthNames[element.k];
        // The 1 is the joining space, and CR LF is not counted: 70 characters take a word of 5,
        // but one of 6 starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > kLongestLine) endLine();
        if (!line.empty()) line += ' ';
        line += word;
    }
    endLine();
    return text;
}

}  // namespace tone::import

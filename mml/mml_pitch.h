#pragma once
// The pitches of MML text: an octave, a note letter with at most one
// accidental, and the MIDI note number they stand for. C of octave o is note
// 12 * o + 36, so O1C is 48 and O5B is 107; toneback also writes O0 for the
// B below O1C (note 47), which tonewright reaches only as O1C-.

#include <array>
#include <string>
#include <string_view>

namespace tone {

inline constexpr int kSemitonesPerOctave = 12;
// C of O0; a whole number of octaves above note 0.
inline constexpr int kNoteOfOctaveZero = 36;
static_assert(kNoteOfOctaveZero % kSemitonesPerOctave == 0);

// The semitone above C of a note letter, C D E F G A B (upper case).
constexpr int semitoneOfLetter(int letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        default: return 11;  // 'B'
    }
}

// The name of each semitone as toneback writes it: sharps only, since an
// SND file does not say how a note was spelt.
inline constexpr std::array<std::string_view, kSemitonesPerOctave> kSemitoneNames = {
    "C", "C+", "D", "D+", "E", "F", "F+", "G", "G+", "A", "A+", "B",
};

constexpr int noteNumberOf(int octave, int semitone) {
    return kSemitonesPerOctave * octave + semitone + kNoteOfOctaveZero;
}

struct MmlPitch {
    int octave;
    int semitone;  // 0 to 11, from C
};

// The octave and semitone of a MIDI note number, 0 to 127 (below O0C the
// octave is negative).
constexpr MmlPitch pitchOf(int noteNumber) {
    const int octave = noteNumber / kSemitonesPerOctave - kNoteOfOctaveZero / kSemitonesPerOctave;
    return {octave, noteNumber % kSemitonesPerOctave};
}

static_assert(noteNumberOf(1, 0) == 48 && pitchOf(47).octave == 0 && pitchOf(47).semitone == 11 &&
              pitchOf(107).octave == 5 && pitchOf(noteNumberOf(4, 3)).semitone == 3);

// A note as an octave and a name, the way the text would set it: "O4C" for
// note 84, "O0B" for note 47.
std::string pitchName(int noteNumber);

}  // namespace tone

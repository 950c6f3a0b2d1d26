#pragma once
// Where each command of a line of MML text ends, as the scanner reads it: a
// letter and what belongs to it (an accidental, a number, dots, ties), so
// that the editor can mark, explain and replace a command as a whole. The
// tune run says where each tempo, note and rest begins and ends; these are
// the others (L, O, the octave steps), in a line the run may have refused.

#include <cstddef>
#include <string_view>
#include <vector>

namespace tone::lsp {

struct MmlWord {
    std::size_t start = 0;  // byte columns from 0
    std::size_t end = 0;    // one past the last byte
    char command = 0;       // the letter in upper case, '<' or '>'; 0 for anything else
};

// The words of a line without its line end; a comment line has none. A
// byte that begins no command is a word of its own (two bytes for a CP932
// lead byte and its trail).
std::vector<MmlWord> mmlWords(std::string_view line);

// The word that begins at `column`, or the one that holds it.
const MmlWord* wordAt(const std::vector<MmlWord>& words, std::size_t column);

}  // namespace tone::lsp

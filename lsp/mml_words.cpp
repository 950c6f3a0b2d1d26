/*
 * Cuts a line of MML text into words in one pass from the left: the letter in upper case decides
 * what may follow, and the helpers return the column just past the digits, dots and ties. Values
 * are not checked, so a number out of range still gives a word. wordAt looks a column up in that
 * list.
 */
#include "lsp/mml_words.h"

namespace tone::lsp {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view line, std::size_t at) {
    while (at < line.size() && isDigit(line[at])) ++at;
    return at;
}

// A length: a number and dots, then parts joined by tie marks.
std::size_t lengthFrom(std::string_view line, std::size_t at) {
    // For "4.^8" the first turn passes the 4 and the dot, the tie mark starts a second turn for
    // the 8, and the result is 4.
    for (;;) {
        at = digitsFrom(line, at);
        while (at < line.size() && line[at] == '.') ++at;
        if (at < line.size() && (line[at] == '_' || line[at] == '^' || line[at] == '&')) {
            ++at;
            continue;
        }
        return at;
    }
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool isLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

}  // namespace

std::vector<MmlWord> mmlWords(std::string_view line) {
    std::vector<MmlWord> words;
    if (line.empty() || line[0] == ';' || line[0] == '\'' || line[0] == '*') return words;
    std::size_t at = 0;
    while (at < line.size()) {
        const char c = upper(line[at]);
        MmlWord word{at, at + 1, 0};
        switch (c) {
            case ' ': ++at; continue;
            case 'T':
            case 'O':
            case 'X': word.end = digitsFrom(line, at + 1); break;
            case 'L':
            case 'R': word.end = lengthFrom(line, at + 1); break;
            case 'A':
            case 'B':
            case 'C':
            case 'D':
            case 'E':
            case 'F':
            case 'G': {
                std::size_t next = at + 1;
                if (next < line.size() && (line[next] == '#' || line[next] == '+' || line[next] == '-')) ++next;
                word.end = lengthFrom(line, next);
                break;
            }
            case '<':
            case '>': break;
            default:
                // The trail byte can equal an ASCII letter (0x83 0x41 ends in 'A'), so it must not
                // be read as a note. A lead byte that ends the line stays one byte long.
                if (isLeadByte(static_cast<unsigned char>(line[at])) && at + 1 < line.size()) word.end = at + 2;
                words.push_back(word);
                at = word.end;
                continue;
        }
        word.command = c;
        words.push_back(word);
        at = word.end;
    }
    return words;
}

// The pointer is into `words` and lasts no longer than that vector's elements. A column on a space
// gives null.
const MmlWord* wordAt(const std::vector<MmlWord>& words, std::size_t column) {
    for (const MmlWord& word : words)
        if (column >= word.start && column < word.end) return &word;
    return nullptr;
}

}  // namespace tone::lsp

#pragma once
// One tune as the editor holds it and as tonewright would read the file:
// the client's UTF-8 text, whatever its line ends, becomes CP932 with CR LF
// after each line, the form a normalized file has on disk. Editors count a
// position in UTF-16 code units (or UTF-8 bytes) and tonewright in CP932
// bytes, so each line keeps where each of its characters begins in both.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tone::lsp {

// What a column counts in the editor: UTF-16 code units, the protocol's
// default, or the bytes of the UTF-8 text, which a client may ask for.
enum class PositionEncoding { Utf16, Utf8 };

class TuneText {
public:
    explicit TuneText(std::string_view utf8, PositionEncoding encoding = PositionEncoding::Utf16);

    // The file's bytes: CP932, each line ended by CR LF (the last one only
    // when the client's text ends with a line end). A character that CP932
    // has no form for keeps its UTF-8 bytes, as an editor that cannot save
    // it in CP932 would leave them.
    const std::vector<std::uint8_t>& fileBytes() const { return bytes_; }

    std::size_t lineCount() const { return lines_.size(); }
    // The bytes of line `line` (from 0) without its line end; empty past the last.
    std::string_view lineBytes(std::size_t line) const;

    // The editor's column (its units: UTF-16 code units or UTF-8 bytes) of
    // byte `column` (from 0) of a line: the character
    // that holds the byte, or the line's end for a column past it.
    std::size_t unitsAt(std::size_t line, std::size_t column) const;
    // The byte column of the character at the editor's column `units`; one
    // within a character's units is that character, one past the end the
    // line's end.
    std::size_t columnAt(std::size_t line, std::size_t units) const;
    // The byte column where the character at byte `column` ends.
    std::size_t characterEnd(std::size_t line, std::size_t column) const;

private:
    struct Character {
        std::uint32_t column;  // bytes from the line's start
        std::uint32_t units;   // the editor's units from the line's start
    };
    struct Line {
        std::size_t start = 0;
        std::size_t length = 0;
        // Empty for a line of ASCII alone, whose columns are its units;
        // else each character's start and, last, the line's end.
        std::vector<Character> characters;
    };

    std::vector<std::uint8_t> bytes_;
    std::vector<Line> lines_;
};

}  // namespace tone::lsp

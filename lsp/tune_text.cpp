/*
 * Turns the client's UTF-8 into CP932 file bytes in one pass and converts columns between the two
 * forms. The constructor fills the byte buffer and a table of lines, and nothing here changes
 * either afterwards. For a line with other than ASCII, the column methods binary-search its list
 * of character starts; an ASCII line has no list and its columns are used directly.
 */
#include "lsp/tune_text.h"

#include <algorithm>

#include "common/cp932.h"
#include "common/utf8.h"

namespace tone::lsp {

TuneText::TuneText(std::string_view utf8, PositionEncoding encoding) {
    bytes_.reserve(utf8.size() + utf8.size() / 16);
    std::size_t at = 0;
    for (;;) {
        Line line;
        line.start = bytes_.size();
        std::uint32_t units = 0;
        bool ascii = true;
        bool ended = false;
        while (at < utf8.size()) {
            const auto byte = static_cast<unsigned char>(utf8[at]);
            if (byte == '\r' || byte == '\n') {
                // CR LF, a lone CR and a lone LF each count as one line end; taking CR LF as two
                // would add an empty line and shift every later line number.
                at += byte == '\r' && at + 1 < utf8.size() && utf8[at + 1] == '\n' ? 2 : 1;
                ended = true;
                break;
            }
            const auto column = static_cast<std::uint32_t>(bytes_.size() - line.start);
            if (byte < 0x80) {
                bytes_.push_back(byte);
                line.characters.push_back({column, units});
                ++units;
                ++at;
                continue;
            }
            ascii = false;
            line.characters.push_back({column, units});
            const Utf8Character character = decodeUtf8(utf8.substr(at));
            if (character.size == 0) {  // not UTF-8: the byte as it is
                bytes_.push_back(byte);
                ++units;
                ++at;
                continue;
            }
            const std::string_view whole = utf8.substr(at, character.size);
            if (const auto cp932 = utf8ToCp932(whole))
                bytes_.insert(bytes_.end(), cp932->begin(), cp932->end());
            else
                bytes_.insert(bytes_.end(), whole.begin(), whole.end());
            // A code point from 0x10000 on is a surrogate pair in UTF-16, so it takes two units.
            units += encoding == PositionEncoding::Utf8 ? static_cast<std::uint32_t>(character.size)
                     : character.code >= 0x10000        ? 2
                                                        : 1;
            at += character.size;
        }
        line.length = bytes_.size() - line.start;
        // The closing entry lets a search find the line's end. For "aあb" in UTF-16 the entries are
        // (0,0), (1,1), (3,2) and (4,3), column first.
        if (ascii)
            line.characters.clear();
        else
            line.characters.push_back({static_cast<std::uint32_t>(line.length), units});
        lines_.push_back(std::move(line));
        if (!ended) break;
        bytes_.push_back('\r');
        bytes_.push_back('\n');
        // Text ending in a line end gets no empty line after it: "a\n" is one line, while empty
        // text still gives one.
        if (at == utf8.size()) break;
    }
}

// The view points into the buffer, so it must not outlive this object.
std::string_view TuneText::lineBytes(std::size_t line) const {
    if (line >= lines_.size()) return {};
    const Line& each = lines_[line];
    return {reinterpret_cast<const char*>(bytes_.data()) + each.start, each.length};
}

std::size_t TuneText::unitsAt(std::size_t line, std::size_t column) const {
    if (line >= lines_.size()) return 0;
    const Line& each = lines_[line];
    column = std::min(column, each.length);
    if (each.characters.empty()) return column;
    // The last character that starts at or before the column.
    const auto after = std::upper_bound(each.characters.begin(), each.characters.end(), column,
                                        [](std::size_t c, const Character& x) { return c < x.column; });
    // The first entry is (0,0), so there is always one before the search result. In "aあb", column
    // 2 lies inside あ and gives unit 1.
    return std::prev(after)->units;
}

std::size_t TuneText::columnAt(std::size_t line, std::size_t units) const {
    if (line >= lines_.size()) return 0;
    const Line& each = lines_[line];
    if (each.characters.empty()) return std::min(units, each.length);
    const auto after = std::upper_bound(each.characters.begin(), each.characters.end(), units,
                                        [](std::size_t u, const Character& x) { return u < x.units; });
    return std::prev(after)->column;
}

std::size_t TuneText::characterEnd(std::size_t line, std::size_t column) const {
    if (line >= lines_.size()) return 0;
    const Line& each = lines_[line];
    // No character starts at the line's end, so the result there is the end itself.
    if (column >= each.length) return each.length;
    if (each.characters.empty()) return column + 1;
    const auto after = std::upper_bound(each.characters.begin(), each.characters.end(), column,
                                        [](std::size_t c, const Character& x) { return c < x.column; });
    return after == each.characters.end() ? each.length : after->column;
}

}  // namespace tone::lsp

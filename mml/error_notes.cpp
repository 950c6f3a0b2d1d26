#include "mml/error_notes.h"

#include <cstdint>

#include "common/cp932.h"
#include "common/utf8.h"
#include "mml/mml_input.h"

namespace tone {

namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr std::size_t kBytesLooked = 4;

std::uint8_t byteAt(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
}

// The code point of a UTF-8 sequence of two to four bytes at the start of
// `bytes`, or 0.
char32_t utf8MultiByte(std::string_view bytes) {
    const Utf8Character character = decodeUtf8(bytes);
    return character.size >= 2 ? character.code : 0;
}

// The code point of a two-byte CP932 character at the start of `bytes`, or 0.
char32_t cp932TwoByte(std::string_view bytes) {
    const std::uint8_t lead = byteAt(bytes, 0), trail = byteAt(bytes, 1);
    const bool isLead = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    const bool isTrail = trail >= 0x40 && trail <= 0xFC && trail != 0x7F;
    if (!isLead || !isTrail) return 0;
    return utf8MultiByte(cp932ToUtf8(bytes.substr(0, 2)));
}

// The ASCII character that a full-width form stands for, or 0. The
// ideographic space stands for the space.
char asciiOfFullWidth(char32_t code) {
    if (code >= 0xFF01 && code <= 0xFF5E) return static_cast<char>(code - 0xFEE0);
    if (code == 0x3000) return ' ';
    return 0;
}

}  // namespace

std::expected<std::string, Error> bytesAtPlace(ByteSource& source, std::int64_t line, std::int64_t column) {
    MmlInput input(source);
    // Every line ends at a carriage return, with a line feed right after it
    // belonging to the line end, comment lines and empty lines alike.
    for (std::int64_t done = 1; done < line && !input.atEnd(); ++done) {
        input.skipPast(kCarriageReturn);
        if (input.peek() == kLineFeed) input.skip(1);
    }
    for (std::int64_t skipped = 1; skipped < column && !input.atEnd() && input.peek() != kCarriageReturn; ++skipped)
        input.skip(1);
    std::string bytes;
    while (bytes.size() < kBytesLooked && !input.atEnd() && input.peek() != kCarriageReturn) {
        bytes += static_cast<char>(input.peek());
        input.skip(1);
    }
    if (input.failure()) return std::unexpected(*input.failure());
    return bytes;
}

std::vector<ErrorNote> errorNotesFor(std::string_view bytes, std::int64_t line, std::int64_t column) {
    std::vector<ErrorNote> notes;
    const std::uint8_t first = byteAt(bytes, 0);
    if (bytes.empty()) return notes;
    if (first == kLineFeed) {
        notes.push_back({ErrorNote::Kind::LoneLineFeed, {}, 0});
    } else if (first == '\t') {
        notes.push_back({ErrorNote::Kind::Tab, {}, 0});
    } else if (first == ';') {
        // At the start of a line it would have begun a comment.
        notes.push_back({ErrorNote::Kind::CommentAfterCommand, {}, 0});
    } else if (line == 1 && column == 1 && bytes.starts_with("\xEF\xBB\xBF")) {
        notes.push_back({ErrorNote::Kind::ByteOrderMark, {}, 0});
    } else if (const char32_t utf8 = utf8MultiByte(bytes); utf8 != 0) {
        notes.push_back({ErrorNote::Kind::Utf8Text, {}, 0});
        if (const char ascii = asciiOfFullWidth(utf8); ascii != 0)
            notes.push_back({ErrorNote::Kind::FullWidth, encodeUtf8(utf8), ascii});
    } else if (const char32_t cp932 = cp932TwoByte(bytes); cp932 != 0) {
        if (const char ascii = asciiOfFullWidth(cp932); ascii != 0)
            notes.push_back({ErrorNote::Kind::FullWidth, encodeUtf8(cp932), ascii});
    }
    return notes;
}

std::expected<std::vector<ErrorNote>, Error> errorNotes(ByteSource& source, const Error& error) {
    if (error.kind != Error::Kind::Mml || error.number != 1) return std::vector<ErrorNote>{};
    auto bytes = bytesAtPlace(source, error.line(), error.column());
    if (!bytes) return std::unexpected(bytes.error());
    return errorNotesFor(*bytes, error.line(), error.column());
}

}  // namespace tone

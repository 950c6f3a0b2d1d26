#include "mml/error_notes.h"

#include <cstdint>

#include "common/cp932.h"
#include "mml/mml_input.h"

namespace tone {

namespace {

constexpr int kCarriageReturn = 13;
constexpr int kLineFeed = 10;
constexpr std::size_t kBytesLooked = 4;

std::uint8_t byteAt(std::string_view bytes, std::size_t at) {
    return at < bytes.size() ? static_cast<std::uint8_t>(bytes[at]) : 0;
}

// The code point of a well-formed UTF-8 sequence of two to four bytes at the
// start of `bytes`, or 0.
char32_t utf8MultiByte(std::string_view bytes) {
    const std::uint8_t lead = byteAt(bytes, 0);
    int size = 0;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    for (int i = 1; i < size; ++i) {
        const std::uint8_t next = byteAt(bytes, static_cast<std::size_t>(i));
        if ((next & 0xC0) != 0x80) return 0;
        value = (value << 6) | (next & 0x3F);
    }
    const char32_t smallest = size == 2 ? 0x80 : size == 3 ? 0x800 : 0x10000;
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    return value;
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

std::string utf8Of(char32_t code) {
    std::string text;
    if (code < 0x80) {
        text += static_cast<char>(code);
    } else if (code < 0x800) {
        text += static_cast<char>(0xC0 | (code >> 6));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        text += static_cast<char>(0xE0 | (code >> 12));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (code >> 18));
        text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (code & 0x3F));
    }
    return text;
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
    } else if (line == 1 && column == 1 && bytes.starts_with("\xEF\xBB\xBF")) {
        notes.push_back({ErrorNote::Kind::ByteOrderMark, {}, 0});
    } else if (const char32_t utf8 = utf8MultiByte(bytes); utf8 != 0) {
        notes.push_back({ErrorNote::Kind::Utf8Text, {}, 0});
        if (const char ascii = asciiOfFullWidth(utf8); ascii != 0)
            notes.push_back({ErrorNote::Kind::FullWidth, utf8Of(utf8), ascii});
    } else if (const char32_t cp932 = cp932TwoByte(bytes); cp932 != 0) {
        if (const char ascii = asciiOfFullWidth(cp932); ascii != 0)
            notes.push_back({ErrorNote::Kind::FullWidth, utf8Of(cp932), ascii});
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

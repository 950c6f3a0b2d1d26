#pragma once
// CP932 as tables (cp932_table.cpp, made from glibc's iconv by
// scripts/make_cp932_table.py): the character of each byte and of each
// two-byte sequence, and the bytes of each character that CP932 has.
// Constant data only, the same on every system the programs build for.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tone::cp932 {

// No character: U+FFFF is none of CP932's.
inline constexpr char16_t kNone = 0xFFFF;

// Each byte's character alone: kNone for a lead byte and for a byte that
// forms no character (0x80, 0xA0, 0xFD to 0xFF). ASCII is itself.
extern const char16_t kSingleBytes[256];

// The lead bytes 0x81-0x9F and 0xE0-0xFC, each with the second bytes
// 0x40-0xFC; kNone where the pair is no character (a second byte 0x7F, or a
// code that no character has).
inline constexpr int kLeadCount = 60;
inline constexpr int kTrailCount = 189;
extern const char16_t kTwoBytes[kLeadCount][kTrailCount];

// Which row of kTwoBytes a lead byte has, or -1 for any other byte.
constexpr int leadRow(std::uint8_t byte) {
    if (byte >= 0x81 && byte <= 0x9F) return byte - 0x81;
    if (byte >= 0xE0 && byte <= 0xFC) return byte - 0xE0 + 0x1F;
    return -1;
}
// The lead byte of a row of kTwoBytes.
constexpr std::uint8_t leadByte(int row) {
    return static_cast<std::uint8_t>(row < 0x1F ? 0x81 + row : 0xE0 + row - 0x1F);
}
inline constexpr std::uint8_t kFirstTrail = 0x40;
inline constexpr std::uint8_t kLastTrail = 0xFC;

// The bytes that a character beyond ASCII is written as: one byte below
// 0x100, else a lead byte and a second byte. As a rule, the first sequence
// of the tables above that reads as the character (the single bytes, then
// the pairs by lead byte and second byte); these are the exceptions, by code
// point. Of two codes of one character, the one of Windows' code page is
// written, and a few characters are written as bytes that read as another
// one (the yen sign as 0x5C, the JIS wave dash as the full-width tilde's
// bytes). Keeping the exceptions alone rather than every form saves each
// program, and the page's WebAssembly module, 37 KB of table.
struct Form {
    char16_t code;
    std::uint16_t bytes;
};
inline constexpr std::size_t kOtherFormCount = 382;
extern const Form kOtherForms[kOtherFormCount];

// The code points that glibc writes as no bytes at all (the tag characters).
struct CodeRange {
    char32_t first;
    char32_t last;
};
extern const CodeRange kWrittenAsNothing;
// Whether this system's build writes them so, as glibc does (Linux,
// WebAssembly: cp932_tags.cpp), or refuses them as characters without a
// form, as Windows' code page 932 does (cp932_tags_win32.cpp).
bool writesTagsAsNothing();

// Reading and writing with the tables.

// The character at the start of `bytes` (not empty) and its size in bytes;
// size 0 if the first byte starts none: a byte that forms nothing alone, a
// lead byte at the end or before a second byte that makes no character.
struct Character {
    char16_t code = kNone;
    std::size_t size = 0;
};
Character readCharacter(std::string_view bytes);

// The bytes that `code` is written as (ASCII as itself), nothing if CP932
// has no form for it.
std::optional<std::uint16_t> formOf(char32_t code);

// Appends a form's one or two bytes.
void appendForm(std::string& out, std::uint16_t form);

}  // namespace tone::cp932

/*
 * Reads CP932 by indexing tables, and writes it by binary search in a sorted list that is built
 * from those same tables on first use. Both walks over CP932 text go through readCharacter and
 * differ only in what a size of 0 means: cp932ToUtf8 steps over one byte, isCp932 answers false.
 * utf8ToCp932 goes the other way, through decodeUtf8, formOf and appendForm, and stops at the
 * first character it cannot write.
 */
#include "common/cp932.h"

#include <algorithm>
#include <vector>

#include "common/cp932_table.h"
#include "common/utf8.h"

namespace tone {

namespace cp932 {

// The bytes 0x82 0xA0 give row 1 and column 0x60 of kTwoBytes. The text must not be empty, as its
// front is read unchecked.
Character readCharacter(std::string_view bytes) {
    const auto first = static_cast<std::uint8_t>(bytes.front());
    const int row = leadRow(first);
    if (row < 0) return {kSingleBytes[first], kSingleBytes[first] == kNone ? 0u : 1u};
    if (bytes.size() < 2) return {};
    const auto second = static_cast<std::uint8_t>(bytes[1]);
    // Keeps the column within the table: 0xFC - 0x40 is 188, the last of kTrailCount.
    if (second < kFirstTrail || second > kLastTrail) return {};
    const char16_t code = kTwoBytes[row][second - kFirstTrail];
    return {code, code == kNone ? 0u : 2u};
}

namespace {

bool byCode(const Form& a, const Form& b) { return a.code < b.code; }

// Every form by code point, made from the reading tables the first time a
// text is written in CP932 (a fraction of a millisecond), and constant from
// then on: each character's first reading, then the exceptions.
const std::vector<Form>& allForms() {
    static const std::vector<Form> forms = [] {
        std::vector<Form> list;
        list.reserve(kLeadCount * kTrailCount);
        // ASCII is left out here and among the pairs below, since formOf answers it before it
        // searches.
        for (int byte = 0x80; byte < 0x100; ++byte)
            if (kSingleBytes[byte] != kNone) list.push_back({kSingleBytes[byte], static_cast<std::uint16_t>(byte)});
        for (int row = 0; row < kLeadCount; ++row) {
            const int lead = leadByte(row);
            for (int trail = 0; trail < kTrailCount; ++trail)
                if (const char16_t code = kTwoBytes[row][trail]; code != kNone && code >= 0x80)
                    list.push_back({code, static_cast<std::uint16_t>(lead << 8 | (kFirstTrail + trail))});
        }
        // The first reading of each character stays first among equals.
        std::stable_sort(list.begin(), list.end(), byCode);
        // Keeps the first of each run of equal codes, which the stable sort has left as the
        // earliest sequence in table order.
        list.erase(std::unique(list.begin(), list.end(), [](const Form& a, const Form& b) { return a.code == b.code; }),
                   list.end());
        // Each exception replaces the entry of its code or goes in at its sorted place, so the
        // order that formOf's search relies on holds throughout.
        for (const Form& other : kOtherForms) {
            const auto at = std::lower_bound(list.begin(), list.end(), other, byCode);
            if (at != list.end() && at->code == other.code)
                at->bytes = other.bytes;
            else
                list.insert(at, other);
        }
        return list;
    }();
    return forms;
}

}  // namespace

std::optional<std::uint16_t> formOf(char32_t code) {
    if (code < 0x80) return static_cast<std::uint16_t>(code);
    // Form holds 16-bit codes, so nothing above them can be in the list.
    if (code > 0xFFFF) return std::nullopt;
    const std::vector<Form>& forms = allForms();
    const Form key{static_cast<char16_t>(code), 0};
    const auto found = std::lower_bound(forms.begin(), forms.end(), key, byCode);
    // The search gives the first entry not below the key, which may be a neighbour's, hence the
    // comparison.
    if (found == forms.end() || found->code != code) return std::nullopt;
    return found->bytes;
}

void appendForm(std::string& out, std::uint16_t form) {
    if (form >= 0x100) out += static_cast<char>(form >> 8);
    out += static_cast<char>(form & 0xFF);
}

}  // namespace cp932

std::string cp932ToUtf8(std::string_view cp932) {
    std::string utf8;
    // A pair often becomes three UTF-8 bytes; half-width katakana grow from one to three, so the
    // string may still have to grow.
    utf8.reserve(cp932.size() + cp932.size() / 2);
    while (!cp932.empty()) {
        const cp932::Character character = cp932::readCharacter(cp932);
        if (character.size == 0) {
            // A byte that starts no character here is skipped alone: the
            // byte after it may start one.
            cp932.remove_prefix(1);
            continue;
        }
        if (character.code < 0x80)
            utf8 += static_cast<char>(character.code);
        else
            utf8 += encodeUtf8(character.code);
        cp932.remove_prefix(character.size);
    }
    return utf8;
}

bool isCp932(std::string_view bytes) {
    while (!bytes.empty()) {
        const cp932::Character character = cp932::readCharacter(bytes);
        if (character.size == 0) return false;
        bytes.remove_prefix(character.size);
    }
    return true;
}

std::expected<std::string, std::size_t> utf8ToCp932(std::string_view utf8) {
    std::string cp932;
    // Enough for any text: a character beyond ASCII takes at least two bytes in UTF-8 and at most
    // two here.
    cp932.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        if (byte < 0x80) {
            cp932 += static_cast<char>(byte);
            ++at;
            continue;
        }
        const Utf8Character character = decodeUtf8(utf8.substr(at));
        if (character.size == 0) return std::unexpected(at);
        // A character without a form ends the conversion at its first byte's offset, unless it
        // lies in kWrittenAsNothing and this build drops those; then nothing is appended and the
        // scan moves on.
        if (const auto form = cp932::formOf(character.code))
            cp932::appendForm(cp932, *form);
        else if (character.code < cp932::kWrittenAsNothing.first || character.code > cp932::kWrittenAsNothing.last ||
                 !cp932::writesTagsAsNothing())
            return std::unexpected(at);
        at += character.size;
    }
    return cp932;
}

}  // namespace tone

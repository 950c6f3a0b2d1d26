// The programs' CP932 texts and paths in UTF-16, for Windows' wide calls,
// with the same tables as everywhere else (the answers of Windows' own code
// page 932, but for the bytes noted below).
#include <string>

#include "common/cp932_table.h"
#include "common/cp932_wide.h"

namespace tone {

std::wstring cp932ToWide(std::string_view cp932) {
    std::wstring wide;
    wide.reserve(cp932.size());
    while (!cp932.empty()) {
        const cp932::Character character = cp932::readCharacter(cp932);
        if (character.size == 0) {
            cp932.remove_prefix(1);
            continue;
        }
        wide += static_cast<wchar_t>(character.code);
        cp932.remove_prefix(character.size);
    }
    return wide;
}

std::string wideToCp932(std::wstring_view wide, bool* lossy) {
    if (lossy) *lossy = false;
    std::string cp932;
    cp932.reserve(wide.size());
    for (const wchar_t unit : wide) {
        // Only a form that reads back as the same character names the same
        // file: not the yen sign's 0x5C (a backslash) nor a surrogate. (Code
        // page 932 itself writes U+0080 and U+F8F0 to U+F8F3 as single bytes
        // that no CP932 text has and that cp932ToWide skips; here they are
        // lossy too.)
        const auto code = static_cast<char16_t>(unit);
        const auto form = cp932::formOf(code);
        std::string bytes;
        if (form) cp932::appendForm(bytes, *form);
        if (form && cp932::readCharacter(bytes).code == code) {
            cp932 += bytes;
        } else {
            cp932 += '?';
            if (lossy) *lossy = true;
        }
    }
    return cp932;
}

}  // namespace tone

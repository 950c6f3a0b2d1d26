/*
 * Converts file names between the program's bytes and UTF-16, both directions branching on one
 * shared encoding setting. Code page 932 goes to the helpers of cp932_wide.h; UTF-8 goes through
 * the Windows converters, called once to measure and again to fill. The setting is read without a
 * lock, so it must be fixed before threads convert names.
 */
#include <windows.h>

#include "common/cp932_wide.h"
#include "system/windows/path_wide.h"

namespace tone {

namespace {

// Written once at start-up, before any thread or name exists.
PathEncoding encoding_ = PathEncoding::cp932;

}  // namespace

void usePathEncoding(PathEncoding encoding) { encoding_ = encoding; }

std::wstring pathToWide(std::string_view path) {
    if (encoding_ == PathEncoding::cp932) return cp932ToWide(path);
    // The converter fails on a size of zero, so an empty name returns early.
    if (path.empty()) return {};
    const int size = static_cast<int>(path.size());
    // With an explicit size no terminator is counted: the two bytes C3 A9 give length 1.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, path.data(), size, wide.data(), length);
    return wide;
}

std::string wideToPath(std::wstring_view wide, bool* lossy) {
    if (encoding_ == PathEncoding::cp932) return wideToCp932(wide, lossy);
    if (lossy) *lossy = false;
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    // A lone surrogate has no UTF-8 form: the name is refused as lossy
    // rather than turned into another file's name.
    const int length =
        ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), size, nullptr, 0, nullptr, nullptr);
    // Without the strict flag, each lone surrogate becomes U+FFFD, three bytes in UTF-8.
    if (length <= 0) {
        if (lossy) *lossy = true;
        const int loose = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
        std::string utf8(static_cast<std::size_t>(loose > 0 ? loose : 0), '\0');
        if (loose > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), loose, nullptr, nullptr);
        return utf8;
    }
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace tone

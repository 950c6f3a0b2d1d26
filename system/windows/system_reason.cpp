// Windows' part of common/system_reason.h, built into the common library on
// Windows: the English text of a Windows error code.
#include <windows.h>

#include <cstring>
#include <string>

#include "common/system_reason.h"
#include "windows_message.h"

namespace tone {

namespace {

// The system's message for `code` in `language`, in UTF-8; empty where
// Windows has none in that language.
std::string messageIn(DWORD code, DWORD language) {
    const std::wstring wide = windowsMessage(code, language);
    if (wide.empty()) return {};
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

}  // namespace

std::string systemReason(int errnoValue, std::uint32_t systemCode) {
    if (systemCode != 0) {
        std::string text = messageIn(systemCode, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
        if (text.empty()) text = messageIn(systemCode, MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
        if (!text.empty()) return text;
    }
    if (errnoValue == 0) return {};
    return std::strerror(errnoValue);
}

std::string systemReason(const Error& error) {
    if (error.kind != Error::Kind::System) return {};
    return systemReason(error.number, error.systemCode);
}

}  // namespace tone

/*
 * Fetches a system message into a buffer Windows allocates, copies it out, frees it and trims its
 * end.
 */
#include "windows_message.h"

namespace tone {

std::wstring windowsMessage(DWORD code, DWORD language) {
    wchar_t* text = nullptr;
    // The buffer flag makes the call store a pointer in `text`, hence the cast; inserts such as %1
    // stay unexpanded, as no arguments are passed.
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, code, language, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message;
    if (length > 0 && text != nullptr) message.assign(text, length);
    if (text != nullptr) ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' || message.back() == L' '))
        message.pop_back();
    return message;
}

}  // namespace tone

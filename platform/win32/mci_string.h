#pragma once
// One command through MCI's string interface, as both of Windows' players
// send it (the media channel of the programs and tonekit's console player):
// a reply buffer of 256 characters, and the window that MCI's notifications
// would go to, if any.

#include <windows.h>

#include <string>

namespace tone::win32 {

struct MciReply {
    unsigned error = 0;  // 0, or MCI's error number
    std::wstring text;
};

MciReply sendMciString(const std::wstring& command, HWND notifyWindow = nullptr);

}  // namespace tone::win32

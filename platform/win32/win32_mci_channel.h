#pragma once
// The media channel on Windows: MCI's string interface, each command sent
// with a reply buffer of 256 characters and the main window as the window
// that MCI's notifications would go to. The device a command opens stays open
// until the process ends.
//
// A command with "wait" returns when it has completed: "play", when the
// piece has been played to its end. The commands go to MCI from a thread of
// the channel's own, one at a time, while the calling thread (the window's)
// handles its messages: the window repaints, moves and can be closed while a
// piece plays, and closing it ends the process, which stops the piece.

#include <windows.h>

#include <mmsystem.h>

#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace tone::win32 {

// mciSendStringW's shape.
using MciSendString = MCIERROR(WINAPI*)(LPCWSTR command, LPWSTR reply, UINT replyLength, HWND callback);

class Win32MciChannel final : public MciChannel {
public:
    // `sendString` is MCI's own; tests give a stand-in.
    explicit Win32MciChannel(HWND notifyWindow = nullptr, MciSendString sendString = &::mciSendStringW);
    ~Win32MciChannel() override;
    Win32MciChannel(const Win32MciChannel&) = delete;
    Win32MciChannel& operator=(const Win32MciChannel&) = delete;

    void send(std::string_view command) override;
    unsigned lastError() const override { return lastError_; }

private:
    static DWORD WINAPI work(void* channel);
    // Until the command is done, the window's messages are handled.
    void waitHandlingMessages() const;

    HWND notifyWindow_;
    MciSendString sendString_;
    HANDLE worker_ = nullptr;
    HANDLE commandReady_ = nullptr;
    HANDLE commandDone_ = nullptr;
    // Handed between the two threads, each after the other's event.
    std::wstring command_;
    bool stopping_ = false;
    unsigned lastError_ = 0;
};

}  // namespace tone::win32

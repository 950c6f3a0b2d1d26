#pragma once
// The media channel on Windows: MCI's string interface, each command sent
// with a reply buffer of 256 characters and the main window as the window
// that MCI's notifications would go to. The device a command opens stays open
// until the process ends.

#include <windows.h>

#include <string_view>

#include "platform/desktop.h"

namespace tone::win32 {

class Win32MciChannel final : public MciChannel {
public:
    explicit Win32MciChannel(HWND notifyWindow = nullptr) : notifyWindow_(notifyWindow) {}

    void send(std::string_view command) override;
    unsigned lastError() const override { return lastError_; }

private:
    HWND notifyWindow_;
    unsigned lastError_ = 0;
};

}  // namespace tone::win32

#include "platform/win32/win32_mci_channel.h"

#include <mmsystem.h>

#include <string>

#include "common/cp932_wide.h"
#include "platform/win32/mci_command_text.h"

namespace tone::win32 {

void Win32MciChannel::send(std::string_view command) {
    const std::wstring text = cp932ToWide(quotePathInMciCommand(command));
    wchar_t reply[256] = {};
    lastError_ = static_cast<unsigned>(::mciSendStringW(text.c_str(), reply, 256, notifyWindow_));
}

}  // namespace tone::win32

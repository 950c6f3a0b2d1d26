#include "platform/win32/win32_mci_channel.h"

#include <string>

#include "common/cp932_wide.h"
#include "platform/win32/mci_command_text.h"
#include "platform/win32/mci_string.h"

namespace tone::win32 {

void Win32MciChannel::send(std::string_view command) {
    const std::wstring text = cp932ToWide(quotePathInMciCommand(command));
    lastError_ = sendMciString(text, notifyWindow_).error;
}

}  // namespace tone::win32

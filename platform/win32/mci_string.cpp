/*
 * Sends a command on the calling thread and returns MCI's error number with the text left in the
 * zeroed buffer.
 */
#include "platform/win32/mci_string.h"

#include <mmsystem.h>

namespace tone::win32 {

MciReply sendMciString(const std::wstring& command, HWND notifyWindow) {
    wchar_t reply[256] = {};
    const MCIERROR error = ::mciSendStringW(command.c_str(), reply, 256, notifyWindow);
    return {static_cast<unsigned>(error), reply};
}

}  // namespace tone::win32

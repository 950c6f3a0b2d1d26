// A stand-in for a program playing a piece: the window with the status
// line of playback, and the media channel over a stand-in for MCI whose
// "play ... wait" takes half a minute, as a long piece does. The stand-in
// leaves a file named "playing" in the current folder when the play
// starts, the program "played" when the channel returns, and the close
// handler "closed".

#include <windows.h>

#include <fstream>
#include <string_view>

#include "common/texts.h"
#include "platform/win32/program_icon.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_mci_channel.h"

namespace {

MCIERROR WINAPI standInMci(LPCWSTR command, LPWSTR, UINT, HWND) {
    if (std::wstring_view(command).starts_with(L"play ")) {
        std::ofstream("playing", std::ios::binary) << "playing\n";
        ::Sleep(30000);
    }
    return 0;
}

}  // namespace

int main() {
    tone::win32::Win32MainWindow window(tone::texts::kTitleTonewright, TONE_PROGRAM_ICON);
    window.setCloseHandler([] {
        std::ofstream("closed", std::ios::binary) << "closed\n";
        return 7;
    });
    tone::win32::Win32MciChannel mci(window.handle(), &standInMci);
    window.setStatus(tone::texts::kStatusPlaying);
    mci.send("open C:\\tune.mid wait");
    mci.send("play C:\\tune.mid wait");
    std::ofstream("played", std::ios::binary) << "played\n";
    return 0;
}

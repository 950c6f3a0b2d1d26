// A stand-in for a program in the middle of a long conversion: the window
// with a partly drawn progress bar, pending messages handled between steps,
// and a close handler that leaves a file named "closed" in the current
// folder, as the programs' handler closes an open output.

#include <windows.h>

#include <fstream>

#include "common/texts.h"
#include "platform/win32/program_icon.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_main_window.h"

int main() {
    tone::win32::Win32MainWindow window(tone::texts::kTitleTonewright, TONE_PROGRAM_ICON);
    tone::win32::Win32Desktop desktop(window);
    window.setCloseHandler([] {
        std::ofstream("closed", std::ios::binary) << "closed\n";
        return 7;
    });
    window.setStatus(tone::texts::kStatusWritingSnd);  // the longest status text
    window.drawFrame();
    window.fillTo(160.5f);  // to the nearest pixel, halves away from zero: 161
    window.fillTo(100.0f);  // shorter: the longer fill stays
    for (;;) {
        desktop.processEvents();
        ::Sleep(5);
    }
}

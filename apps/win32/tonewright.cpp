// tonewright on Windows: MML text in, SND and MIDI files out, then an offer to play.
// Start-up shows the window, creates the media channel and hands the run
// to its driver; the program takes no arguments.

#include "common/texts.h"
#include "platform/win32/program_icon.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_mci_channel.h"
#include "shell/conversion_driver.h"

int main() {
    tone::win32::Win32MainWindow window(tone::texts::kTitleTonewright, TONE_PROGRAM_ICON);
    tone::win32::Win32Desktop desktop(window);
    tone::win32::Win32MciChannel mci(window.handle());
    tone::Platform platform{window, window, desktop, mci};
    return tone::runTonewright(platform);
}

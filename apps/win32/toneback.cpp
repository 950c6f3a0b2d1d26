// toneback on Windows: an SND file in, MML text and a MIDI file out, then an offer to play.
// Start-up shows the window, creates the media channel and hands the run
// to its driver. With no argument the user chooses the source in the
// open-file dialog; a file named as the one argument (as Explorer passes
// it) is converted without asking.

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "common/texts.h"
#include "platform/win32/program_icon.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_main_window.h"
#include "platform/win32/win32_mci_channel.h"
#include "shell/conversion_driver.h"
#include "shell/exit_status.h"
#include "system/interrupt_cleanup.h"
#include "system/windows/console_text.h"

int main() {
    // The arguments come from the wide command line, in code page 932.
    std::vector<std::string> arguments = tone::win32::commandLineArguments();
    if (arguments.size() > 1) {
        std::fputs("Usage: toneback [FILE]\n", stderr);
        return tone::kExitRuntimeFailure;
    }
    tone::removeTemporariesOnInterrupt();
    tone::win32::Win32MainWindow window(tone::texts::kTitleToneback, TONE_PROGRAM_ICON);
    tone::win32::Win32Desktop desktop(window);
    tone::win32::Win32MciChannel mci(window.handle());
    tone::Platform platform{window, window, desktop, mci};
    return arguments.size() == 1 ? tone::runToneback(platform, std::move(arguments.front()))
                                 : tone::runToneback(platform);
}

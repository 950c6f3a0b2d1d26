// tonewright: MML text in, SND and MIDI files out, then an offer to play.
// Start-up shows the window, creates the media channel and hands the run
// to its driver. With no argument the user chooses the source in the
// open-file dialog; a file named as the one argument (as a file manager
// passes it) is converted without asking.

#include <cstdio>

#include "common/texts.h"
#include "platform/fltk/fltk_desktop.h"
#include "platform/fltk/fltk_main_window.h"
#include "platform/fluidsynth/fluid_mci_channel.h"
#include "shell/conversion_driver.h"
#include "system/interrupt_cleanup.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fputs("Usage: tonewright [FILE]\n", stderr);
        return tone::kExitRuntimeFailure;
    }
    tone::removeTemporariesOnInterrupt();
    tone::fltk::FltkMainWindow window(tone::texts::kTitleTonewright, "tonewright");
    tone::fltk::FltkDesktop desktop(window);
    // While a piece plays the window still repaints, and closing it ends the program.
    tone::FluidMciChannel mci([&desktop] { desktop.processEvents(); });
    tone::Platform platform{window, window, desktop, mci};
    return argc == 2 ? tone::runTonewright(platform, argv[1]) : tone::runTonewright(platform);
}

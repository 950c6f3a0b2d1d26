// tonewright: MML text in, SND and MIDI files out, then an offer to play.
// Start-up shows the window, creates the media channel and hands the run
// to its driver; the program takes no arguments.

#include "common/interrupt_cleanup.h"
#include "common/texts.h"
#include "platform/fltk/fltk_desktop.h"
#include "platform/fltk/fltk_main_window.h"
#include "platform/fluidsynth/fluid_mci_channel.h"
#include "shell/conversion_driver.h"

int main() {
    tone::removeTemporariesOnInterrupt();
    tone::fltk::FltkMainWindow window(tone::texts::kTitleTonewright, "tonewright");
    tone::fltk::FltkDesktop desktop(window);
    // While a piece plays the window still repaints, and closing it ends the program.
    tone::FluidMciChannel mci([&desktop] { desktop.processEvents(); });
    tone::Platform platform{window, window, desktop, mci};
    return tone::runTonewright(platform);
}

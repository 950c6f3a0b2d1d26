// A stand-in for a program in the middle of a long conversion: the window
// with a partly drawn progress bar, pending events handled between steps,
// and a close handler that leaves a file named "closed" in the current
// folder, as the programs' handler discards an open output, and returns the
// status the program is to end with.

#include <unistd.h>

#include <fstream>

#include "common/texts.h"
#include "platform/fltk/fltk_desktop.h"
#include "platform/fltk/fltk_main_window.h"

int main() {
    tone::fltk::FltkMainWindow window(tone::texts::kTitleTonewright, "tonewright");
    tone::fltk::FltkDesktop desktop(window);
    window.setCloseHandler([] {
        std::ofstream("closed") << "closed\n";
        return 7;
    });
    window.setStatus(tone::texts::kStatusConverting);
    window.drawFrame();
    window.fillTo(160.5f);  // to the nearest pixel, halves away from zero: 161
    window.fillTo(100.0f);  // shorter: the longer fill stays
    for (;;) {
        desktop.processEvents();
        ::usleep(5000);
    }
}

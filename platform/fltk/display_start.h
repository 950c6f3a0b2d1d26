#pragma once
// Opening the connection to the X server as FLTK does, but without the cost
// of its input method at start-up.

namespace tone::fltk {

// Opens FLTK's display (once; later calls do nothing). FLTK opens its X
// input method with the display; in a UTF-8 locale Xlib's own input method
// then parses that locale's Compose table, half a megabyte of text, which
// delays the window by some 20 ms. FLTK's windows here take keys only as
// shortcuts (the buttons of the message boxes), so its input method is
// Xlib's own, opened in the C locale, whose table is small; everything else
// runs in the user's locale and with the user's input method. The open-file dialog is GTK's, with an input method of
// its own, so typing there (in Japanese too) is as before.
void openDisplay();

}  // namespace tone::fltk

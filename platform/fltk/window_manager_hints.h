#pragma once
// What an X window manager reads from the main window, beyond what FLTK 1.3
// writes right: FLTK writes the legacy names WM_NAME and WM_ICON_NAME as the
// UTF-8 bytes of the title typed as Latin-1 (only _NET_WM_NAME is right), so
// a window manager that reads only those shows the title as mojibake.

class Fl_Window;

namespace tone::fltk {

// WM_NAME and WM_ICON_NAME as compound text, from the window's label. Call
// once the window is shown.
void setLegacyNames(Fl_Window& window);

}  // namespace tone::fltk

#pragma once
// What an X window manager reads from the programs' windows, beyond what
// FLTK 1.3 writes right: FLTK writes the legacy names WM_NAME and
// WM_ICON_NAME as the UTF-8 bytes of the title typed as Latin-1 (only
// _NET_WM_NAME is right), so a window manager that reads only those shows
// the title as mojibake; and it gives a box the type of a normal window,
// which a window manager frames with minimise and maximise buttons that
// leave its caption no room.

class Fl_Window;

namespace tone::fltk {

// WM_NAME and WM_ICON_NAME as compound text, from the window's label. Call
// once the window is shown.
void setLegacyNames(Fl_Window& window);

// Shows `box` (modal, with its owner shown) as a dialog of its owner: the
// dialog window type, and the functions and decorations of a box (moved
// and closed only, a title without minimise and maximise buttons), in place
// before a window manager first looks at the window; and its legacy names.
void showAsDialog(Fl_Window& box);

}  // namespace tone::fltk

#pragma once
// The modal message box: a caption, an icon, a text of one or more lines
// (a carriage return alone ends a line) and a row of buttons labelled as a
// Japanese desktop labels them. The keys behave as in the desktop's own box
// of the same kind:
//   OK                     Enter and Escape both choose OK;
//   Yes/No                 Enter chooses the default, Yes; Escape does nothing;
//   Abort/Retry/Ignore     Enter chooses the default, Abort; Escape does nothing.
// Each button's letter (Y, N, A, R, I) chooses it, with or without Alt; Tab
// and the arrow keys move the focus, and Enter or Space then choose the
// focused button. Closing the box through its title bar counts as Escape.
// Ctrl+C copies the caption, the text and the buttons to the clipboard.
// The box opens in the middle of the screen, over the main window's screen.

#include <string_view>

#include "platform/desktop.h"

class Fl_Window;

namespace tone::fltk {

// Shows the box over `owner`, takes all input until a button is chosen, and
// returns it. `caption` and `text` are CP932.
Answer runMessageBox(Fl_Window& owner, std::string_view caption, std::string_view text, Buttons buttons, Icon icon);

}  // namespace tone::fltk

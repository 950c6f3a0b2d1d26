#include "platform/fltk/fltk_desktop.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include "platform/fltk/file_dialog.h"
#include "platform/fltk/fltk_main_window.h"
#include "platform/fltk/message_box.h"

namespace tone::fltk {

std::optional<std::string> FltkDesktop::chooseSourceFile(const FileDialogSettings& settings) {
    return chooseExistingFile(settings);
}

Answer FltkDesktop::messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) {
    return runMessageBox(owner_.owner(), caption, text, buttons, icon);
}

void FltkDesktop::beep() { fl_beep(FL_BEEP_DEFAULT); }

void FltkDesktop::processEvents() { Fl::check(); }

}  // namespace tone::fltk

/*
 * Hands the program's desktop requests to the file chooser, the message box and FLTK, with the
 * main window as owner of the boxes.
 */
#include "platform/fltk/fltk_desktop.h"

#include <FL/Fl.H>
#include <FL/fl_ask.H>

#include "common/error.h"
#include "common/texts.h"
#include "platform/fltk/file_dialog.h"
#include "platform/fltk/fltk_main_window.h"
#include "platform/fltk/message_box.h"

namespace tone::fltk {

std::optional<std::string> FltkDesktop::chooseSourceFile(const FileDialogSettings& settings) {
    return chooseExistingFile(settings, [&](const std::string& typed) {
        std::string text(texts::kFileNotFound);
        // runMessageBox turns each '\r' into a line break.
        text += '\r';
        text += displayPath(typed);
        text += '\r';
        text += texts::kCheckFileName;
        runMessageBox(owner_.owner(), settings.title, text, Buttons::Ok, Icon::Exclamation);
    });
}

Answer FltkDesktop::messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) {
    return runMessageBox(owner_.owner(), caption, text, buttons, icon);
}

void FltkDesktop::beep() { fl_beep(FL_BEEP_DEFAULT); }

// Fl::check does not wait for events. A close of the main window handled here ends the process, so
// the call may not return.
void FltkDesktop::processEvents() { Fl::check(); }

}  // namespace tone::fltk

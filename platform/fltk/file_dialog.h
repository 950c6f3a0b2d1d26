#pragma once
// The open-file dialog: the desktop's own file chooser (GTK's, when GTK is
// installed; FLTK's otherwise) with the program's title, one filter and the
// current folder to start in. Only an existing file is accepted, and the
// current folder is the same afterwards. The chooser is modal: while it is
// open, FLTK's windows take no input, and a close of the main window is
// dropped.

#include <functional>
#include <optional>
#include <string>

#include "platform/desktop.h"

namespace tone::fltk {

// The full path of the chosen file; nothing when the dialog was cancelled or
// could not be shown. A name that is not an existing file is refused:
// `refuse` tells the user so, and the dialog opens again in that name's
// folder.
std::optional<std::string> chooseExistingFile(const FileDialogSettings& settings,
                                              const std::function<void(const std::string&)>& refuse);

}  // namespace tone::fltk

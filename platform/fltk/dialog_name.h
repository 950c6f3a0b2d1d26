#pragma once
// The name in the desktop's open dialog's location field. The dialog opens
// with a name there: the program's pattern ("*.mml") the first time, the
// name the user typed when that name was refused and the dialog opens
// again, so that it can be corrected rather than typed anew. GTK's dialog
// takes a preset name only if that file exists (and selects the first file
// it lists otherwise), so the name is handed to it the way its own key
// bindings do, once it is on the screen.
//
// A pattern in the field names no file: it only says which files the dialog
// lists, as the one filter does. Enter on it leaves the dialog as it is,
// rather than accepting it or the file the list happens to have selected.
// A dialog that offers no such way simply opens without the name.

#include <memory>
#include <string>
#include <string_view>

namespace tone::fltk {

// A name whose last part has a wildcard ('*' or '?').
bool isPattern(std::string_view name);

class DialogName {
public:
    // From now on, and until destroyed, the next open dialog gets `name`.
    explicit DialogName(std::string name);
    ~DialogName();
    DialogName(const DialogName&) = delete;
    DialogName& operator=(const DialogName&) = delete;

    struct State;  // what the dialog's handlers work with

private:
    static int tryToGive(void* data);

    std::unique_ptr<State> state_;
};

}  // namespace tone::fltk

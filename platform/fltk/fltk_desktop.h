#pragma once
// The desktop of a run on FLTK: the open-file dialog, the message boxes and
// the beep, all owned by the main window, and the handling of pending events
// between the program's steps.

#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop.h"

namespace tone::fltk {

class FltkMainWindow;

class FltkDesktop final : public Desktop {
public:
    explicit FltkDesktop(FltkMainWindow& owner) : owner_(owner) {}

    std::optional<std::string> chooseSourceFile(const FileDialogSettings& settings) override;
    Answer messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) override;
    void beep() override;
    void processEvents() override;

private:
    FltkMainWindow& owner_;
};

}  // namespace tone::fltk

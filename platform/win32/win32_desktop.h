#pragma once
// The dialogs of a run on Windows: the common open-file dialog, MessageBoxW
// and MessageBeep, all owned by the main window, and the message pump that
// runs between the program's steps.

#include "platform/desktop.h"
#include "platform/win32/win32_main_window.h"

namespace tone::win32 {

class Win32Desktop final : public Desktop {
public:
    explicit Win32Desktop(Win32MainWindow& owner) : owner_(owner) {}

    std::optional<std::string> chooseSourceFile(const FileDialogSettings& settings) override;
    Answer messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) override;
    void beep() override;
    void processEvents() override;

private:
    Win32MainWindow& owner_;
};

}  // namespace tone::win32

#pragma once
// MAINFORM on Windows: a 320 x 180 window at (72, 143) with a title bar and
// the program's icon, seven STATIC labels and the progress bar painted with
// GDI onto its client area. It is shown and painted when the constructor
// returns.

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "platform/main_form.h"

namespace tone::win32 {

class Win32MainWindow final : public MainWindow, public ProgressBar {
public:
    // `title` is CP932; `iconId` names the program's icon resource.
    Win32MainWindow(std::string_view title, int iconId);
    ~Win32MainWindow() override;
    Win32MainWindow(const Win32MainWindow&) = delete;
    Win32MainWindow& operator=(const Win32MainWindow&) = delete;

    void setStatus(std::string_view text) override;
    void showPaths(const std::string& sourcePath, const std::string& firstOutputPath,
                   const std::string& midiPath) override;
    void setCloseHandler(std::function<int()> handler) override;

    void drawFrame() override;
    void fillTo(float x) override;

    // The owner of the dialogs and boxes, and MCI's notification window.
    HWND handle() const { return window_; }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void paintProgress(HDC dc) const;
    void setLabel(HWND label, const std::wstring& text);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    HBRUSH labelBrush_ = nullptr;
    HBRUSH faceBrush_ = nullptr;
    HWND text4_ = nullptr, text5_ = nullptr, text6_ = nullptr, text7_ = nullptr;
    std::function<int()> closeHandler_;
    bool frameDrawn_ = false;
    int fillRight_ = form::kFill.left - 1;  // the right end of the longest fill so far; none yet
};

}  // namespace tone::win32

#pragma once
// MAINFORM on FLTK: the window of a run, with its seven labels and the
// progress bar painted onto its client area. It is shown, and on the screen,
// when the constructor returns.
//
// The window was laid out as a 320 x 180 window at (72, 143) on a desktop
// whose windows have a 4-pixel frame and a 19-pixel title bar, so its client
// area is 312 x 153 at (76, 166). X window managers place a window by its
// client area and draw their own frames around it, so the client area is
// what is fixed here.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/desktop.h"
#include "platform/main_form.h"

class Fl_Window;

namespace tone::fltk {

inline constexpr int kLaidOutFrame = 4;
inline constexpr int kLaidOutTitleBar = 19;
inline constexpr int kClientLeft = form::kWindowLeft + kLaidOutFrame;                             // 76
inline constexpr int kClientTop = form::kWindowTop + kLaidOutFrame + kLaidOutTitleBar;            // 166
inline constexpr int kClientWidth = form::kWindowWidth - 2 * kLaidOutFrame;                       // 312
inline constexpr int kClientHeight = form::kWindowHeight - 2 * kLaidOutFrame - kLaidOutTitleBar;  // 153

class Form;

class FltkMainWindow final : public MainWindow, public ProgressBar {
public:
    // `title` is CP932; `windowClass` is the X class of the window (and the
    // name a desktop groups it by).
    FltkMainWindow(std::string_view title, const char* windowClass);
    ~FltkMainWindow() override;
    FltkMainWindow(const FltkMainWindow&) = delete;
    FltkMainWindow& operator=(const FltkMainWindow&) = delete;

    void setStatus(std::string_view text) override;
    void showPaths(const std::string& sourcePath, const std::string& firstOutputPath,
                   const std::string& midiPath) override;
    void setCloseHandler(std::function<int()> handler) override;

    void drawFrame() override;
    void fillTo(float x) override;

    // The owner of the message boxes.
    Fl_Window& owner();

private:
    std::unique_ptr<Form> form_;
};

}  // namespace tone::fltk

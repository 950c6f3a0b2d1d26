#pragma once
// A headless X display of a test's own (Xvfb on a free display number), and
// what a person does on it: find a window, give it the keyboard, press keys,
// type, look at the screen, read the clipboard, close a window from its
// title bar. Windows are found by their X class.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "process.h"

namespace tone::gui {

using WindowId = unsigned long;

struct Rgb {
    std::uint8_t red, green, blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kDarkBlue{0, 0, 128};

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // row by row, three bytes a pixel

    Rgb at(int x, int y) const;
};

class XDisplay {
public:
    static constexpr int kScreenWidth = 1024;
    static constexpr int kScreenHeight = 768;

    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    const std::string& name() const { return name_; }
    // This process's environment, on this display, with `changes` applied.
    std::vector<std::string> environment(std::map<std::string, std::string> changes = {}) const;

    // The mapped windows of an X class, oldest first.
    std::vector<WindowId> windowsOfClass(const std::string& windowClass) const;
    // The first mapped window of the class that is not in `known`; 0 when
    // none appears within the time.
    WindowId waitForWindow(const std::string& windowClass, const std::vector<WindowId>& known = {},
                           milliseconds timeout = milliseconds(8000)) const;
    bool waitUntilUnmapped(WindowId window, milliseconds timeout = milliseconds(5000)) const;
    // The window's title (UTF-8).
    std::string title(WindowId window) const;
    // The window's icons (_NET_WM_ICON): for each, its width and height,
    // then its pixels as 0xAARRGGBB, row by row.
    std::vector<std::uint32_t> icons(WindowId window) const;
    // What a window manager reads of the window: the legacy WM_NAME as
    // UTF-8, empty unless it is compound text (or Latin-1 that says the
    // same); the atoms of _NET_WM_WINDOW_TYPE and _NET_WM_STATE, by name;
    // the window it is transient for.
    std::string legacyName(WindowId window) const;
    std::vector<std::string> atomNames(WindowId window, const char* property) const;
    // The bytes of a property of 8-bit items, such as one a window manager
    // writes on the windows it manages.
    std::string textProperty(WindowId window, const char* property) const;
    WindowId transientFor(WindowId window) const;
    // Runs a window manager from Debian (openbox) on the display until the
    // display ends; false if none takes the screen.
    bool startWindowManager();

    // Where the window's top left pixel is on the screen.
    std::pair<int, int> origin(WindowId window) const;

    // Gives the window the keyboard, then presses the keys (xdotool names:
    // "Return", "Escape", "y", "ctrl+c").
    void pressKeys(WindowId window, const std::vector<std::string>& keys) const;
    void typeText(WindowId window, const std::string& text) const;
    // Paints the window black from outside the program, then exposes it all,
    // as a window that covered it does when it goes: what shows afterwards
    // is what the program drew again.
    void paintOverAndExpose(WindowId window) const;
    // The close box of the title bar, as a window manager sends it.
    void requestClose(WindowId window) const;

    Screenshot screenshot() const;
    // The text on the clipboard (UTF-8), empty if nobody offers one.
    std::string clipboard() const;

private:
    std::unique_ptr<Process> server_;
    std::unique_ptr<Process> windowManager_;
    std::string name_;
    std::string home_;
};

}  // namespace tone::gui

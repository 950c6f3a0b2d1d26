#pragma once
// Reading MAINFORM off the screen. Its client area lies at (76, 166): the
// window was laid out at (72, 143) with a 4-pixel frame and a 19-pixel title
// bar, and the display under test has no window manager to move it.

#include <optional>

#include "x_display.h"

namespace tone::gui {

inline constexpr int kFormLeft = 76;
inline constexpr int kFormTop = 166;

struct Rect {
    int left, top, width, height;
    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
};

// The labels, in client coordinates.
inline constexpr Rect kText1{8, 8, 64, 16};
inline constexpr Rect kText2{8, 32, 64, 16};
inline constexpr Rect kText3{8, 56, 64, 16};
inline constexpr Rect kText4{72, 8, 240, 16};
inline constexpr Rect kText5{72, 32, 240, 16};
inline constexpr Rect kText6{72, 56, 240, 16};
inline constexpr Rect kText7{88, 88, 136, 16};

class FormPixels {
public:
    explicit FormPixels(const Screenshot& shot) : shot_(shot) {}

    // A pixel in client coordinates.
    Rgb at(int x, int y) const { return shot_.at(kFormLeft + x, kFormTop + y); }
    // The first and last columns of `area` that hold a pixel other than white.
    std::optional<std::pair<int, int>> inkColumns(const Rect& area) const;
    bool allOf(const Rect& area, Rgb colour) const;
    // The black one-pixel border around the label, and white inside it.
    bool hasThinBorder(const Rect& label) const;
    // The last column of the dark blue fill on its middle row; nothing when
    // column 20 is not filled.
    std::optional<int> fillRight() const;

private:
    const Screenshot& shot_;
};

}  // namespace tone::gui

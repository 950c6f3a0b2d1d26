#pragma once
// MAINFORM, the one window of a run, as every desktop backend draws it: the
// window's place and size, its seven labels and the progress bar's two
// rectangles with their colours. The backends draw from these numbers
// alone, each with its own window system.

#include <array>
#include <string_view>

#include "common/texts.h"

namespace tone::form {

// The window as laid out: outer size and place, title bar and frame included.
inline constexpr int kWindowLeft = 72, kWindowTop = 143, kWindowWidth = 320, kWindowHeight = 180;

// The labels' font: "ＭＳ Ｐゴシック" at 10 points (CP932).
inline constexpr std::string_view kFontFace = texts::kLabelFont;
inline constexpr int kFontPoints = 10;

enum class LabelFrame { Borderless, ThinBorder };
enum class LabelAlignment { Left, Centred };

// A static text label, in client coordinates: one line of black text on a
// white ground, cut off at its edges.
struct Label {
    const char* name;
    int left, top, width, height;
    std::string_view caption;  // CP932; TEXT4 to TEXT7 start empty
    LabelFrame frame;
    LabelAlignment alignment;
};

inline constexpr std::array<Label, 7> kLabels{{
    {"TEXT1", 8, 8, 64, 16, texts::kLabelSource, LabelFrame::Borderless, LabelAlignment::Left},
    {"TEXT2", 8, 32, 64, 16, texts::kLabelScore, LabelFrame::Borderless, LabelAlignment::Left},
    {"TEXT3", 8, 56, 64, 16, texts::kLabelMidi, LabelFrame::Borderless, LabelAlignment::Left},
    {"TEXT4", 72, 8, 240, 16, {}, LabelFrame::ThinBorder, LabelAlignment::Left},
    {"TEXT5", 72, 32, 240, 16, {}, LabelFrame::ThinBorder, LabelAlignment::Left},
    {"TEXT6", 72, 56, 240, 16, {}, LabelFrame::ThinBorder, LabelAlignment::Left},
    {"TEXT7", 88, 88, 136, 16, {}, LabelFrame::Borderless, LabelAlignment::Centred},
}};

// The progress bar, drawn straight onto the client area; both corners of
// each rectangle are included. The fill runs from kFill.left to x, at most
// to kFill.right (the full fill).
struct Corners {
    int left, top, right, bottom;
};
inline constexpr Corners kFrame{18, 108, 302, 122};
inline constexpr Corners kFill{20, 110, 300, 120};

struct Colour {
    unsigned char red, green, blue;
};
// Colours 0 and 2 of the window's 16-colour drawing palette: the frame and
// the fill.
inline constexpr Colour kFrameColour{0, 0, 0};
inline constexpr Colour kFillColour{0, 0, 128};
// The labels' text and ground.
inline constexpr Colour kTextColour{0, 0, 0};
inline constexpr Colour kLabelGround{255, 255, 255};
// The window's own ground, the grey of dialog faces: the black frame and the
// blue fill stand out on it.
inline constexpr Colour kWindowGround{192, 192, 192};

}  // namespace tone::form

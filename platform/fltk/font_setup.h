#pragma once
// The one face of everything the programs show: the labels ask for
// "ＭＳ Ｐゴシック" at 10 points, the boxes, buttons and the file dialog for
// the desktop's sans-serif face, and fontconfig gives them all IPA P Gothic
// through the alias in fonts.conf. Without it the desktop's default sans face
// would draw the Japanese texts as empty boxes.

#include "platform/main_form.h"

namespace tone::fltk {

// The fontconfig rules of fonts.conf, compiled in.
extern const char* const kFontAliasXml;

// FLTK's face number of the labels' font.
inline constexpr int kLabelFace = 16;  // FL_FREE_FONT
// 10 points on the 96-dot-per-inch screen the window was laid out on: 13
// pixels.
inline constexpr int kLabelSize = form::kFontPoints * 96 / 72;
// Message boxes and their buttons: the desktop's 9-point face.
inline constexpr int kBoxTextSize = 12;

// Loads the alias into this process's fontconfig and points FLTK's faces at
// it. Call once, before the first window is shown.
void setUpFonts();

}  // namespace tone::fltk

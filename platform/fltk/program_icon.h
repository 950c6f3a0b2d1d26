#pragma once
// The programs' icon in the title bar and the task list: a dark blue eighth
// note on a white disc. The window shows the same PNG files that are
// installed for the desktop's menus (icons/), built into the program so
// that no image file has to be found at run time.

#include <span>

class Fl_RGB_Image;

namespace tone::fltk {

// 16, 32 and 48 pixels square; the window manager picks.
inline constexpr int kProgramIconSizes = 3;
extern const std::span<const unsigned char> kProgramIconPngs[kProgramIconSizes];

// The icons decoded, in the order above.
const Fl_RGB_Image** programIcons();

}  // namespace tone::fltk

#pragma once
// The programs' icon in the title bar and the task list: a dark blue eighth
// note on a white disc, drawn here pixel by pixel so that no image file has
// to be found at run time.

class Fl_RGB_Image;

namespace tone::fltk {

const Fl_RGB_Image& programIcon();

}  // namespace tone::fltk

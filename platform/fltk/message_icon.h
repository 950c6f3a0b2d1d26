#pragma once
// The 32 x 32 icon at the left of a message box. The four kinds differ in
// shape, colour and sign, so that a box is told at a glance:
//   stop         a red disc with a white cross
//   exclamation  a yellow triangle with a black "!"
//   information  a blue disc with a white "i"
//   question     a white speech balloon, blue-rimmed, with a blue "?"

#include <FL/Fl_Widget.H>

#include "platform/desktop.h"

namespace tone::fltk {

inline constexpr int kIconSize = 32;

class MessageIcon final : public Fl_Widget {
public:
    MessageIcon(int x, int y, Icon icon);

protected:
    void draw() override;

private:
    Icon icon_;
};

}  // namespace tone::fltk

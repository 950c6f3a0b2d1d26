/*
 * Paints the sign of a message box with FLTK's drawing calls. draw() picks a function by the
 * stored kind and passes the widget's corner, from which that function measures its fixed offsets
 * inside the 32-pixel square. Shapes are painted back to front, so the order of the calls matters.
 */
#include "platform/fltk/message_icon.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

namespace tone::fltk {
namespace {

void drawStop(int x, int y) {
    fl_color(fl_rgb_color(224, 0, 0));
    // A 30-pixel disc set one pixel in leaves a margin of one pixel on each side of the 32.
    fl_pie(x + 1, y + 1, 30, 30, 0, 360);
    fl_color(fl_rgb_color(128, 0, 0));
    fl_arc(x + 1, y + 1, 30, 30, 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
    fl_line(x + 10, y + 10, x + 21, y + 21);
    fl_line(x + 21, y + 10, x + 10, y + 21);
    // The line style is shared drawing state: without this reset, outlines drawn later would be 4
    // pixels thick too.
    fl_line_style(0);
}

void drawExclamation(int x, int y) {
    fl_color(fl_rgb_color(255, 224, 0));
    fl_polygon(x + 16, y + 2, x + 31, y + 29, x + 1, y + 29);
    fl_color(FL_BLACK);
    fl_loop(x + 16, y + 2, x + 31, y + 29, x + 1, y + 29);
    fl_rectf(x + 14, y + 10, 4, 11);
    fl_rectf(x + 14, y + 23, 4, 4);
}

void drawInformation(int x, int y) {
    fl_color(fl_rgb_color(0, 64, 192));
    fl_pie(x + 1, y + 1, 30, 30, 0, 360);
    fl_color(FL_WHITE);
    fl_rectf(x + 14, y + 7, 4, 4);
    fl_rectf(x + 14, y + 13, 4, 12);
    fl_rectf(x + 12, y + 13, 2, 2);
    fl_rectf(x + 12, y + 23, 8, 2);
}

void drawQuestion(int x, int y) {
    const Fl_Color rim = fl_rgb_color(0, 0, 160);
    // The balloon's tail first, so that the disc covers its root.
    fl_color(FL_WHITE);
    fl_polygon(x + 6, y + 20, x + 14, y + 26, x + 2, y + 31);
    fl_color(rim);
    // Two strokes only: the side of the tail that meets the balloon gets no rim.
    fl_line(x + 6, y + 22, x + 2, y + 31, x + 13, y + 27);
    fl_color(FL_WHITE);
    fl_pie(x + 2, y + 0, 28, 28, 0, 360);
    fl_color(rim);
    fl_arc(x + 2, y + 0, 28, 28, 0, 360);
    fl_font(FL_HELVETICA_BOLD, 22);
    fl_draw("?", x + 2, y + 0, 28, 28, FL_ALIGN_CENTER, nullptr, 0);
}

}  // namespace

MessageIcon::MessageIcon(int x, int y, Icon icon) : Fl_Widget(x, y, kIconSize, kIconSize), icon_(icon) {}

void MessageIcon::draw() {
    switch (icon_) {
        case Icon::Stop: drawStop(x(), y()); break;
        case Icon::Exclamation: drawExclamation(x(), y()); break;
        case Icon::Information: drawInformation(x(), y()); break;
        case Icon::Question: drawQuestion(x(), y()); break;
    }
}

}  // namespace tone::fltk

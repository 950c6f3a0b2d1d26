#include "platform/fltk/form_label.h"

#include <FL/Enumerations.H>
#include <FL/fl_draw.H>

#include <utility>

#include "platform/fltk/font_setup.h"

namespace tone::fltk {
namespace {

Fl_Color colour(form::Colour c) { return fl_rgb_color(c.red, c.green, c.blue); }

}  // namespace

FormLabel::FormLabel(const char* name, int x, int y, int width, int height, LabelFrame frame, LabelAlignment alignment)
    : Fl_Widget(x, y, width, height), name_(name), frame_(frame), alignment_(alignment) {}

void FormLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    redraw();
}

void FormLabel::draw() {
    fl_color(colour(form::kLabelGround));
    fl_rectf(x(), y(), w(), h());
    int left = x();
    int top = y();
    int width = w();
    int height = h();
    if (frame_ == LabelFrame::ThinBorder) {
        // The border takes the outermost pixel on each side; the text goes
        // inside it.
        fl_color(colour(form::kTextColour));
        fl_rect(left, top, width, height);
        ++left;
        ++top;
        width -= 2;
        height -= 2;
    }
    if (text_.empty()) return;
    fl_font(kLabelFace, kLabelSize);
    int textLeft = left;
    if (alignment_ == LabelAlignment::Centred) {
        const int textWidth = static_cast<int>(fl_width(text_.c_str(), static_cast<int>(text_.size())) + 0.5);
        textLeft = left + (width - textWidth) / 2;
    }
    fl_push_clip(left, top, width, height);
    fl_color(colour(form::kTextColour));
    // The text's cell starts at the top of the label, as a static text
    // control draws it.
    fl_draw(text_.c_str(), static_cast<int>(text_.size()), textLeft, top + fl_height() - fl_descent());
    fl_pop_clip();
}

}  // namespace tone::fltk

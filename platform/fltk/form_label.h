#pragma once
// A static text label of the main window: one line of black text on a white
// ground, optionally inside a thin black border, left-aligned or centred,
// cut off at its edges when the text is longer than the label. It draws its
// text itself, without FLTK's label rules, so that '@' and '&' in a path are
// shown as they are and the text starts exactly at the label's edge.

#include <FL/Fl_Widget.H>

#include <string>

#include "platform/main_form.h"

namespace tone::fltk {

using form::LabelAlignment;
using form::LabelFrame;

class FormLabel final : public Fl_Widget {
public:
    // `name` is the form's name of the label, such as "TEXT4".
    FormLabel(const char* name, int x, int y, int width, int height, LabelFrame frame, LabelAlignment alignment);

    const char* name() const { return name_; }

    // UTF-8.
    void setText(std::string text);
    const std::string& text() const { return text_; }

protected:
    void draw() override;

private:
    const char* name_;
    LabelFrame frame_;
    LabelAlignment alignment_;
    std::string text_;
};

}  // namespace tone::fltk

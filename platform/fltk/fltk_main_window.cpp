#include "platform/fltk/fltk_main_window.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/cp932.h"
#include "common/texts.h"
#include "platform/fltk/display_start.h"
#include "platform/fltk/font_setup.h"
#include "platform/fltk/form_label.h"
#include "platform/fltk/program_icon.h"
#include "platform/fltk/window_manager_hints.h"
#include "platform/main_form.h"

namespace tone::fltk {
namespace {

// The form's colours, as FLTK names them.
Fl_Color colour(form::Colour c) { return fl_rgb_color(c.red, c.green, c.blue); }

// Only the fill has changed: it is painted over what is there.
constexpr uchar kDamageFill = FL_DAMAGE_USER1;

}  // namespace

class Form final : public Fl_Double_Window {
public:
    Form(std::string_view title, const char* windowClass)
        : Fl_Double_Window(kClientLeft, kClientTop, kClientWidth, kClientHeight) {
        copy_label(cp932ToUtf8(title).c_str());
        xclass(windowClass);
        icons(programIcons(), kProgramIconSizes);
        color(colour(form::kWindowGround));
        for (const form::Label& layout : form::kLabels) {
            auto* label = new FormLabel(layout.name, layout.left, layout.top, layout.width, layout.height, layout.frame,
                                        layout.alignment);
            label->setText(cp932ToUtf8(layout.caption));
        }
        end();
        // The content does not move or scale, so the window keeps its size.
        size_range(kClientWidth, kClientHeight, kClientWidth, kClientHeight);
        callback(closeRequested, this);
        text4 = find("TEXT4");
        text5 = find("TEXT5");
        text6 = find("TEXT6");
        text7 = find("TEXT7");
    }

    FormLabel* text4;
    FormLabel* text5;
    FormLabel* text6;
    FormLabel* text7;
    std::function<int()> closeHandler;
    bool frameDrawn = false;
    int fillRight = form::kFill.left - 1;  // the longest fill so far; none yet

protected:
    void draw() override {
        if ((damage() & ~kDamageFill) != 0) Fl_Double_Window::draw();
        using form::kFill;
        using form::kFrame;
        if (frameDrawn) {
            fl_color(colour(form::kFrameColour));
            fl_rect(kFrame.left, kFrame.top, kFrame.right - kFrame.left + 1, kFrame.bottom - kFrame.top + 1);
        }
        if (fillRight >= kFill.left) {
            fl_color(colour(form::kFillColour));
            fl_rectf(kFill.left, kFill.top, fillRight - kFill.left + 1, kFill.bottom - kFill.top + 1);
        }
    }

private:
    FormLabel* find(const char* name) {
        for (int i = 0; i < children(); ++i) {
            auto* label = static_cast<FormLabel*>(child(i));  // the form holds labels only
            if (std::strcmp(label->name(), name) == 0) return label;
        }
        std::abort();  // form::kLabels names every label
    }

    static void closeRequested(Fl_Widget*, void* data) {
        auto* form = static_cast<Form*>(data);
        // Escape closes dialogs, not the main window.
        if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
        const int status = form->closeHandler ? form->closeHandler() : EXIT_SUCCESS;
        // The run ends at once: nothing else is cleaned up or shown.
        std::_Exit(status);
    }
};

FltkMainWindow::FltkMainWindow(std::string_view title, const char* windowClass) {
    openDisplay();
    setUpFonts();
    form_ = std::make_unique<Form>(title, windowClass);
    form_->show();
    setLegacyNames(*form_);
    form_->wait_for_expose();
    Fl::flush();
}

FltkMainWindow::~FltkMainWindow() = default;

void FltkMainWindow::setStatus(std::string_view text) {
    form_->text7->setText(cp932ToUtf8(text));
    Fl::flush();
}

void FltkMainWindow::showPaths(const std::string& sourcePath, const std::string& firstOutputPath,
                               const std::string& midiPath) {
    form_->text4->setText(sourcePath);
    form_->text5->setText(firstOutputPath);
    form_->text6->setText(midiPath);
    Fl::flush();
}

void FltkMainWindow::setCloseHandler(std::function<int()> handler) { form_->closeHandler = std::move(handler); }

void FltkMainWindow::drawFrame() {
    form_->frameDrawn = true;
    form_->damage(kDamageFill);
    Fl::flush();
}

void FltkMainWindow::fillTo(float x) {
    // The nearest pixel, halves away from zero. The scan's own fill can reach
    // past 300 (it starts two bytes' width in, and a source of one long line
    // ends at 320); the bar never paints beyond the full fill, inside its frame.
    const long right = std::min(std::lround(x), static_cast<long>(form::kFill.right));
    if (right <= form_->fillRight) return;  // a shorter fill paints over the longer one and changes nothing
    form_->fillRight = static_cast<int>(right);
    form_->damage(kDamageFill);
    Fl::flush();
}

Fl_Window& FltkMainWindow::owner() { return *form_; }

}  // namespace tone::fltk

#include "platform/fltk/message_box.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/texts.h"
#include "platform/fltk/font_setup.h"
#include "platform/fltk/message_icon.h"
#include "platform/fltk/window_manager_hints.h"

namespace tone::fltk {
namespace {

struct ButtonLabel {
    std::string_view text;  // CP932, with its letter in parentheses
    Answer answer;
};

constexpr ButtonLabel kOk[] = {{texts::kButtonOk, Answer::Ok}};
constexpr ButtonLabel kYesNo[] = {{texts::kButtonYes, Answer::Yes}, {texts::kButtonNo, Answer::No}};
constexpr ButtonLabel kAbortRetryIgnore[] = {
    {texts::kButtonAbort, Answer::Abort}, {texts::kButtonRetry, Answer::Retry}, {texts::kButtonIgnore, Answer::Ignore}};

// The first button of each set is the default. Only a box that has no choice
// to make can be dismissed with Escape or its close box.
std::span<const ButtonLabel> buttonSet(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return kOk;
        case Buttons::YesNo: return kYesNo;
        case Buttons::AbortRetryIgnore: return kAbortRetryIgnore;
    }
    return kOk;
}

std::optional<Answer> escapeAnswer(Buttons buttons) {
    if (buttons == Buttons::Ok) return Answer::Ok;
    return std::nullopt;
}

// "はい(Y)" becomes "はい(&Y)": FLTK underlines the letter and lets it choose
// the button.
std::string withMnemonic(std::string label) {
    const std::size_t open = label.rfind('(');
    if (open != std::string::npos && open + 2 < label.size() && label[open + 2] == ')') label.insert(open + 1, "&");
    return label;
}

// Lines as FLTK draws them: a carriage return alone ends a line.
std::string boxLines(std::string_view cp932) {
    std::string text = cp932ToUtf8(cp932);
    std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

const Fl_Color kFaceGrey = fl_rgb_color(192, 192, 192);

constexpr int kMargin = 12;
constexpr int kTextGap = 12;  // between the icon and the text
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kButtonsAbove = 14;  // between the text and the buttons
constexpr int kMinimumWidth = 140;

// The text, drawn without FLTK's '@' symbols so that any byte of a source
// file shows as itself.
class BoxText final : public Fl_Widget {
public:
    BoxText(int x, int y, int width, int height, std::string text)
        : Fl_Widget(x, y, width, height), text_(std::move(text)) {}

protected:
    void draw() override {
        fl_font(FL_HELVETICA, kBoxTextSize);
        fl_color(FL_BLACK);
        fl_draw(text_.c_str(), x(), y(), w(), h(), FL_ALIGN_TOP_LEFT | FL_ALIGN_INSIDE, nullptr, 0);
    }

private:
    std::string text_;
};

// A push button that shows, with a black outline, that Enter would choose it.
class BoxButton final : public Fl_Button {
public:
    BoxButton(int x, int y, const ButtonLabel& label)
        : Fl_Button(x, y, kButtonWidth, kButtonHeight), answer(label.answer) {
        copy_label(withMnemonic(cp932ToUtf8(label.text)).c_str());
        labelfont(FL_HELVETICA);
        labelsize(kBoxTextSize);
        color(kFaceGrey);
    }

    const Answer answer;

protected:
    void draw() override {
        Fl_Button::draw();
        if (Fl::focus() == this) {
            fl_color(FL_BLACK);
            fl_rect(x(), y(), w(), h());
        }
    }
};

class BoxWindow final : public Fl_Double_Window {
public:
    BoxWindow(int width, int height, Buttons buttons, std::string copyText)
        : Fl_Double_Window(width, height), escape_(escapeAnswer(buttons)), copyText_(std::move(copyText)) {}

    std::vector<BoxButton*> buttons;
    std::optional<Answer> answer;

    void choose(Answer chosen) {
        answer = chosen;
        hide();
    }

    // Escape, and the close box of the title bar.
    void dismiss() {
        if (escape_) choose(*escape_);
    }

    int handle(int event) override {
        if ((event == FL_KEYBOARD || event == FL_SHORTCUT) &&
            (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            BoxButton* chosen = buttons.front();  // the default
            for (BoxButton* button : buttons) {
                if (Fl::focus() == button) chosen = button;
            }
            choose(chosen->answer);
            return 1;
        }
        if (event == FL_SHORTCUT && Fl::event_key() == 'c' && (Fl::event_state() & FL_CTRL) != 0) {
            Fl::copy(copyText_.c_str(), static_cast<int>(copyText_.size()), 1);
            return 1;
        }
        return Fl_Double_Window::handle(event);
    }

private:
    std::optional<Answer> escape_;
    std::string copyText_;
};

// What Ctrl+C puts on the clipboard: the caption, the text and the buttons
// between rules, as the desktop's own boxes copy themselves.
std::string clipboardText(std::string_view caption, const std::string& lines, std::span<const ButtonLabel> labels) {
    constexpr std::string_view kRule = "---------------------------\n";
    std::string text(kRule);
    text += cp932ToUtf8(caption) + "\n";
    text += kRule;
    text += lines + "\n";
    text += kRule;
    for (const ButtonLabel& label : labels) text += cp932ToUtf8(label.text) + "   ";
    text += "\n";
    text += kRule;
    return text;
}

}  // namespace

Answer runMessageBox(Fl_Window& owner, std::string_view caption, std::string_view text, Buttons buttons, Icon icon) {
    const std::string lines = boxLines(text);
    fl_font(FL_HELVETICA, kBoxTextSize);
    int textWidth = 0;
    int textHeight = 0;
    fl_measure(lines.c_str(), textWidth, textHeight, 0);

    const std::span<const ButtonLabel> labels = buttonSet(buttons);
    const int count = static_cast<int>(labels.size());
    const int rowWidth = count * kButtonWidth + (count - 1) * kButtonGap;
    const int textLeft = kMargin + kIconSize + kTextGap;
    // A short text sits level with the middle of the icon.
    const int textTop = kMargin + std::max(0, (kIconSize - textHeight) / 2);
    const int width = std::max({textLeft + textWidth + kMargin, rowWidth + 2 * kMargin, kMinimumWidth});
    const int buttonTop = std::max(kMargin + kIconSize, textTop + textHeight) + kButtonsAbove;
    const int height = buttonTop + kButtonHeight + kMargin;

    BoxWindow box(width, height, buttons, clipboardText(caption, lines, labels));
    box.copy_label(cp932ToUtf8(caption).c_str());
    box.xclass("tone-message");
    box.color(kFaceGrey);
    new MessageIcon(kMargin, kMargin, icon);
    new BoxText(textLeft, textTop, textWidth, textHeight, lines);
    int buttonLeft = (width - rowWidth) / 2;
    for (const ButtonLabel& label : labels) {
        auto* button = new BoxButton(buttonLeft, buttonTop, label);
        button->callback(
            [](Fl_Widget* widget, void* data) {
                static_cast<BoxWindow*>(data)->choose(static_cast<BoxButton*>(widget)->answer);
            },
            &box);
        box.buttons.push_back(button);
        buttonLeft += kButtonWidth + kButtonGap;
    }
    box.end();
    box.callback([](Fl_Widget* window, void*) { static_cast<BoxWindow*>(window)->dismiss(); });
    box.size_range(width, height, width, height);
    // In the middle of the owner's screen, where it leaves the main window in view.
    int screenLeft = 0, screenTop = 0, screenWidth = 0, screenHeight = 0;
    Fl::screen_work_area(screenLeft, screenTop, screenWidth, screenHeight, Fl::screen_num(owner.x(), owner.y()));
    box.position(screenLeft + (screenWidth - width) / 2, screenTop + (screenHeight - height) / 2);
    box.set_modal();
    showAsDialog(box);
    box.buttons.front()->take_focus();
    while (box.shown()) Fl::wait();
    // A box is only hidden by a choice.
    return box.answer.value_or(Answer::Ok);
}

}  // namespace tone::fltk

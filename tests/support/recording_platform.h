#pragma once
// A platform layer that plays a script and records every call made to it, in
// order, as one line of text each. Tests compare the whole recording with the
// sequence a run must make; the line builders below write the expected lines
// the same way the fake records them.

#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop.h"

namespace tone::fake {

inline std::string buttonsName(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok: return "Ok";
        case Buttons::YesNo: return "YesNo";
        case Buttons::AbortRetryIgnore: return "AbortRetryIgnore";
    }
    return "?";
}

inline std::string iconName(Icon icon) {
    switch (icon) {
        case Icon::Stop: return "Stop";
        case Icon::Exclamation: return "Exclamation";
        case Icon::Information: return "Information";
        case Icon::Question: return "Question";
    }
    return "?";
}

// The recorded lines. Texts are the CP932 bytes the program passed.
inline std::string status(std::string_view text) { return "setStatus[" + std::string(text) + "]"; }
inline std::string paths(std::string_view source, std::string_view first, std::string_view midi) {
    return "showPaths[" + std::string(source) + "|" + std::string(first) + "|" + std::string(midi) + "]";
}
inline std::string fill(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "fillTo[%.9g]", static_cast<double>(x));
    return text;
}
inline std::string box(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) {
    return "messageBox[" + std::string(caption) + "|" + std::string(text) + "|" + buttonsName(buttons) + "|" +
           iconName(icon) + "]";
}
inline std::string dialog(const FileDialogSettings& s) {
    return "chooseSourceFile[" + std::string(s.title) + "|" + std::string(s.initialName) + "|" +
           std::string(s.filterText) + "|" + std::string(s.filterPattern) + "]";
}
inline std::string send(std::string_view command) { return "send[" + std::string(command) + "]"; }
inline const std::string kFrame = "drawFrame";
inline const std::string kEvents = "processEvents";
inline const std::string kBeep = "beep";
inline const std::string kCloseHandler = "setCloseHandler";
inline const std::string kPrepare = "prepare";

// The script: what the user chooses and answers, and what the media channel
// returns; each list is used from the front. A box that finds no answer left
// gets Ok, a command that finds no result left gets 0.
struct Script {
    Script() = default;  // the dialog is cancelled
    explicit Script(std::optional<std::string> chosen, std::deque<Answer> boxAnswers = {},
                    std::deque<unsigned> results = {})
        : chosenFile(std::move(chosen)), answers(std::move(boxAnswers)), mciResults(std::move(results)) {}

    std::optional<std::string> chosenFile;
    std::deque<Answer> answers;
    std::deque<unsigned> mciResults;
};

class RecordingPlatform final : public MainWindow, public ProgressBar, public Desktop, public MciChannel {
public:
    explicit RecordingPlatform(Script script = {}) : script_(std::move(script)) {}

    Platform platform() { return Platform{*this, *this, *this, *this}; }

    const std::vector<std::string>& calls() const { return calls_; }
    // The close handler the program registered (empty if none).
    const std::function<int()>& closeHandler() const { return closeHandler_; }
    // Runs inside every processEvents, after it is recorded: a test makes the
    // user close the window at a chosen moment here.
    std::function<void()> whileProcessingEvents;

    void setStatus(std::string_view text) override { calls_.push_back(status(text)); }
    void showPaths(const std::string& source, const std::string& first, const std::string& midi) override {
        calls_.push_back(paths(source, first, midi));
    }
    void setCloseHandler(std::function<int()> handler) override {
        calls_.push_back(kCloseHandler);
        closeHandler_ = std::move(handler);
    }

    void drawFrame() override { calls_.push_back(kFrame); }
    void fillTo(float x) override { calls_.push_back(fill(x)); }

    std::optional<std::string> chooseSourceFile(const FileDialogSettings& settings) override {
        calls_.push_back(dialog(settings));
        return script_.chosenFile;
    }
    Answer messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) override {
        calls_.push_back(box(caption, text, buttons, icon));
        if (script_.answers.empty()) return Answer::Ok;
        const Answer answer = script_.answers.front();
        script_.answers.pop_front();
        return answer;
    }
    void beep() override { calls_.push_back(kBeep); }
    // Events handled twice in a row show the same window as once: a round
    // that the clock adds while the source is read is not recorded apart.
    void processEvents() override {
        if (calls_.empty() || calls_.back() != kEvents) calls_.push_back(kEvents);
        if (whileProcessingEvents) whileProcessingEvents();
    }

    void send(std::string_view command) override {
        calls_.push_back(fake::send(command));
        lastError_ = 0;
        if (!script_.mciResults.empty()) {
            lastError_ = script_.mciResults.front();
            script_.mciResults.pop_front();
        }
    }
    unsigned lastError() const override { return lastError_; }
    std::string renderedFile() const override { return rendered; }
    // The file that playing would write (a WAV file); empty: none.
    std::string rendered;
    void prepare() override { calls_.push_back(kPrepare); }

private:
    Script script_;
    std::vector<std::string> calls_;
    std::function<int()> closeHandler_;
    unsigned lastError_ = 0;
};

}  // namespace tone::fake

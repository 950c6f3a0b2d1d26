#pragma once
// The platform layer: what the programs ask of the desktop. The programs were
// made for a desktop with a main window of static labels and drawn
// rectangles, a standard open-file dialog, modal message boxes, a system beep
// and a string-command interface for playing media files. These interfaces
// say exactly that much; platform/fltk and platform/fluidsynth provide them on
// Linux, platform/win32 on Windows, and tests use recording fakes.
//
// System texts are CP932 byte strings; a backend converts them for display.
// Paths are the platform's own byte strings, cut and shown as they are.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tone {

// The main window MAINFORM: TEXT4 to TEXT7 and the progress bar drawn on it.
class MainWindow {
public:
    virtual ~MainWindow() = default;
    // TEXT7, centred; the empty text clears it.
    virtual void setStatus(std::string_view text) = 0;
    // TEXT4, TEXT5 and TEXT6, in this order.
    virtual void showPaths(const std::string& sourcePath, const std::string& firstOutputPath,
                           const std::string& midiPath) = 0;
    // Runs `handler` when the user closes the window, at whatever moment;
    // the program then ends at once, with the exit status that the handler
    // returns. The handler discards an output being written.
    virtual void setCloseHandler(std::function<int()> handler) = 0;
};

// Drawn straight onto the client area: frame (18,108)-(302,122) in black,
// fill (20,110)-(x,120) in dark blue, both corners included.
class ProgressBar {
public:
    virtual ~ProgressBar() = default;
    virtual void drawFrame() = 0;
    // A fill never erases a longer one drawn before it.
    virtual void fillTo(float x) = 0;
};

struct FileDialogSettings {
    std::string_view title;          // CP932
    std::string_view initialName;    // e.g. "*.mml"
    std::string_view filterText;     // e.g. "MMLﾌｧｲﾙ(*.mml)", CP932
    std::string_view filterPattern;  // e.g. "*.mml"
};

enum class Buttons { Ok, YesNo, AbortRetryIgnore };
enum class Icon { Stop, Exclamation, Information, Question };
enum class Answer { Ok, Yes, No, Abort, Retry, Ignore };

// Modal dialogs owned by the main window, and the rest of the desktop.
class Desktop {
public:
    virtual ~Desktop() = default;
    // The open-file dialog: the file must exist, the current folder is left
    // unchanged. The full path of the chosen file, or nothing on cancel (or
    // when the dialog failed).
    virtual std::optional<std::string> chooseSourceFile(const FileDialogSettings& settings) = 0;
    virtual Answer messageBox(std::string_view caption, std::string_view text, Buttons buttons, Icon icon) = 0;
    virtual void beep() = 0;
    // Handles the window events that are pending (repaints, moves, a close),
    // then returns; called between the program's steps.
    virtual void processEvents() = 0;
};

// The media string-command channel: sends one command at a time and keeps its
// result code. With "wait" a command returns when it has completed; for
// "play", when the piece has been played to its end.
class MciChannel {
public:
    virtual ~MciChannel() = default;
    virtual void send(std::string_view command) = 0;
    // 0 for success, an error number otherwise.
    virtual unsigned lastError() const = 0;
    // The file that playing writes, when the sound goes to a file rather
    // than to a device; empty otherwise.
    virtual std::string renderedFile() const { return {}; }
    // A hint that a command may follow soon: the channel may get its device
    // ready in the background meanwhile. Returns at once, shows nothing and
    // changes no result; a channel may ignore it.
    virtual void prepare() {}
};

}  // namespace tone

namespace tone {

// What one run of a program works with, created at start-up.
struct Platform {
    MainWindow& window;
    ProgressBar& progress;
    Desktop& desktop;
    MciChannel& mci;
};

}  // namespace tone

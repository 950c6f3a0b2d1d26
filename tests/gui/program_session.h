#pragma once
// One run of tonewright or toneback under test: its own X display, its own
// folder for the source and the outputs, and the steps a person takes: wait
// for the window, choose the file in the dialog, read and answer each box.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "process.h"
#include "x_display.h"

namespace tone::gui {

struct ProgramUnderTest {
    const char* path;
    const char* windowClass;  // of the main window
};

inline constexpr ProgramUnderTest kTonewright{TONEWRIGHT_PROGRAM, "tonewright"};
inline constexpr ProgramUnderTest kToneback{TONEBACK_PROGRAM, "toneback"};

class ProgramSession {
public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    XDisplay& display() { return display_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::string pathOf(const std::string& name) const { return (folder_ / name).string(); }

    void writeFile(const std::string& name, std::string_view bytes) const;
    std::string readFile(const std::string& name) const;
    // The names in the folder, sorted.
    std::vector<std::string> files() const;

    // Starts the program in the folder, with the arguments given, and waits
    // for its main window.
    bool start(const ProgramUnderTest& program, const std::map<std::string, std::string>& environment = {},
               const std::vector<std::string>& arguments = {});
    WindowId mainWindow() const { return mainWindow_; }

    WindowId waitForFileDialog();
    // In the open-file dialog: types the path and accepts it, or cancels.
    bool chooseFile(const std::string& path);
    bool cancelFileDialog();
    // The text of the open dialog's location field, which has the keyboard.
    std::string typedName(WindowId dialog);
    // Replaces that text by the path and accepts it.
    bool retypeFile(const std::string& path);

    // The next message box, once the one before it has gone.
    WindowId waitForBox();
    // The box's caption, text and buttons, as Ctrl+C copies them.
    std::string boxContents(WindowId box);
    // A pixel of the box's icon, from the icon's top left corner.
    Rgb boxIconPixel(WindowId box, int x, int y);
    // Presses the key in the box and waits until the box has gone.
    bool answer(WindowId box, const std::string& key);

    // The files the program has mapped (libraries, fonts), sorted.
    std::vector<std::string> filesMapped() const;
    // The font files the program has open (mapped), sorted.
    std::vector<std::string> fontFilesInUse() const;

    std::optional<int> waitForExit(milliseconds timeout = milliseconds(5000));
    bool running() { return program_ && !program_->poll(); }
    // The program's process, or -1 before start().
    pid_t pid() const { return program_ ? program_->pid() : -1; }

private:
    bool typeIntoFileDialog(const std::string& path, bool openLocationField);

    XDisplay display_;
    std::filesystem::path folder_;
    std::unique_ptr<Process> program_;
    std::string dialogClass_;
    WindowId mainWindow_ = 0;
    WindowId lastBox_ = 0;
};

std::string readWholeFile(const std::string& path);

// What the command-line tool makes of the same source: it writes the same
// files as the programs. `output` names one of them.
std::string tonekitOutput(std::string_view command, const std::string& sourceName, std::string_view source,
                          const std::string& output);

// What Ctrl+C copies from a box of this caption, text and buttons (CP932).
std::string expectedBox(std::string_view caption, std::string_view text,
                        std::initializer_list<std::string_view> buttons);

}  // namespace tone::gui

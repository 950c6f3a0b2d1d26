#include "program_session.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "common/cp932.h"

namespace tone::gui {

ProgramSession::ProgramSession() {
    char folder[] = "/tmp/tone-gui-run-XXXXXX";
    if (::mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    folder_ = folder;
}

ProgramSession::~ProgramSession() {
    if (program_) program_->stop();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void ProgramSession::writeFile(const std::string& name, std::string_view bytes) const {
    std::ofstream file(folder_ / name, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string ProgramSession::readFile(const std::string& name) const { return readWholeFile((folder_ / name).string()); }

std::vector<std::string> ProgramSession::files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool ProgramSession::start(const ProgramUnderTest& program, const std::map<std::string, std::string>& environment,
                           const std::vector<std::string>& arguments) {
    std::map<std::string, std::string> changes = environment;
    // The desktop's own libraries keep memory until the process ends; the
    // sanitizer build reports only what the programs' own code leaks.
    changes["LSAN_OPTIONS"] = std::string("suppressions=") + LEAK_SUPPRESSIONS + ":print_suppressions=0";
    std::vector<std::string> command{program.path};
    command.insert(command.end(), arguments.begin(), arguments.end());
    program_ = std::make_unique<Process>(command, display_.environment(changes), folder_.string());
    // The file chooser's windows carry the program's name as their class,
    // with a capital.
    dialogClass_ = program.windowClass;
    dialogClass_[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(dialogClass_[0])));
    // The file chooser may be mapped by the first look, and xdotool matches
    // the class without regard to case: the main window is the one of the
    // class that is transient for no other window.
    std::vector<WindowId> transients;
    mainWindow_ = 0;
    while (const WindowId window = display_.waitForWindow(program.windowClass, transients)) {
        if (display_.transientFor(window) == 0) {
            mainWindow_ = window;
            break;
        }
        transients.push_back(window);
    }
    return mainWindow_ != 0;
}

WindowId ProgramSession::waitForFileDialog() { return display_.waitForWindow(dialogClass_, {mainWindow_}); }

bool ProgramSession::chooseFile(const std::string& path) { return typeIntoFileDialog(path, true); }

bool ProgramSession::retypeFile(const std::string& path) { return typeIntoFileDialog(path, false); }

bool ProgramSession::typeIntoFileDialog(const std::string& path, bool openLocationField) {
    const WindowId dialog = waitForFileDialog();
    if (dialog == 0) return false;
    // The chooser completes a typed name as it goes, from folder listings
    // that arrive later; on a busy machine a late completion can land in the
    // middle of the typing. So the typed text is read back (select all,
    // copy) and typed again until it is the path, and only then opened.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Ctrl+L opens the location field with the keyboard in it (and
        // closes it when it has the keyboard already).
        if (openLocationField) display_.pressKeys(dialog, {"ctrl+l"});
        std::this_thread::sleep_for(milliseconds(100));
        display_.pressKeys(dialog, {"ctrl+a"});
        display_.typeText(dialog, path);
        std::this_thread::sleep_for(milliseconds(250));
        display_.pressKeys(dialog, {"ctrl+a", "ctrl+c"});
        if (display_.clipboard() != path) continue;
        display_.pressKeys(dialog, {"End", "Return"});
        if (display_.waitUntilUnmapped(dialog, milliseconds(2000))) return true;
    }
    return false;
}

std::string ProgramSession::typedName(WindowId dialog) {
    display_.pressKeys(dialog, {"ctrl+a", "ctrl+c"});
    return display_.clipboard();
}

bool ProgramSession::cancelFileDialog() {
    const WindowId dialog = waitForFileDialog();
    if (dialog == 0) return false;
    // As with a box, a key pressed while the dialog is still taking the
    // keyboard (a window manager's focus arriving after it) is lost: Escape
    // again while the dialog is there.
    for (int attempt = 0; attempt < 4; ++attempt) {
        display_.pressKeys(dialog, {"Escape"});
        if (display_.waitUntilUnmapped(dialog, milliseconds(1500))) return true;
    }
    return false;
}

WindowId ProgramSession::waitForBox() {
    const WindowId box = display_.waitForWindow("tone-message", {lastBox_});
    if (box != 0) lastBox_ = box;
    return box;
}

std::string ProgramSession::boxContents(WindowId box) {
    // A key pressed while the box is still taking the keyboard is lost:
    // Ctrl+C again, as a person would when nothing was copied.
    std::string copied;
    for (int attempt = 0; attempt < 3 && copied.empty(); ++attempt) {
        display_.pressKeys(box, {"ctrl+c"});
        copied = display_.clipboard();
    }
    return copied;
}

Rgb ProgramSession::boxIconPixel(WindowId box, int x, int y) {
    constexpr int kIconMargin = 12;  // the icon's place in the box
    const auto [left, top] = display_.origin(box);
    return display_.screenshot().at(left + kIconMargin + x, top + kIconMargin + y);
}

bool ProgramSession::answer(WindowId box, const std::string& key) {
    display_.pressKeys(box, {key});
    return display_.waitUntilUnmapped(box);
}

std::vector<std::string> ProgramSession::filesMapped() const {
    std::ifstream maps("/proc/" + std::to_string(program_->pid()) + "/maps");
    std::vector<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const std::size_t path = line.find('/');
        if (path != std::string::npos) files.push_back(line.substr(path));
    }
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::vector<std::string> ProgramSession::fontFilesInUse() const {
    std::vector<std::string> fonts;
    for (const std::string& file : filesMapped()) {
        for (const char* ending : {".ttf", ".ttc", ".otf", ".pfb"})
            if (file.ends_with(ending)) fonts.push_back(file);
    }
    return fonts;
}

std::optional<int> ProgramSession::waitForExit(milliseconds timeout) { return program_->waitForExit(timeout); }

std::string tonekitOutput(std::string_view command, const std::string& sourceName, std::string_view source,
                          const std::string& output) {
    char folder[] = "/tmp/tone-gui-kit-XXXXXX";
    if (::mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    const std::filesystem::path path(folder);
    std::ofstream(path / sourceName, std::ios::binary).write(source.data(), static_cast<std::streamsize>(source.size()));
    runTool({TONEKIT_PROGRAM, std::string(command), (path / sourceName).string()}, environmentWith({}));
    std::ifstream file(path / output, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::filesystem::remove_all(path);
    return bytes;
}

std::string expectedBox(std::string_view caption, std::string_view text,
                        std::initializer_list<std::string_view> buttons) {
    const std::string rule = "---------------------------\n";
    std::string lines = cp932ToUtf8(text);
    std::replace(lines.begin(), lines.end(), '\r', '\n');
    std::string box = rule + cp932ToUtf8(caption) + "\n" + rule + lines + "\n" + rule;
    for (std::string_view button : buttons) box += cp932ToUtf8(button) + "   ";
    return box + "\n" + rule;
}

}  // namespace tone::gui

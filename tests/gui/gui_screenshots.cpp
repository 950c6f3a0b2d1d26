// Makes the screenshots of the README: each program converting one of the
// examples, with the completion box open, and tonewright's file dialog.
// The display under test has no window manager, so the windows show
// without their title bars.
//
//     gui_screenshots FOLDER     writes FOLDER/tonewright.png,
//                                FOLDER/toneback.png, FOLDER/file-dialog.png

#include <cstdio>
#include <string>
#include <thread>

#include "program_session.h"

namespace tone::gui {
namespace {

// The part of the screen that holds the main window and the box in the
// middle of the screen.
constexpr const char* kWindowAndBox = "600x330+60+150";

void save(ProgramSession& session, const std::string& crop, const std::string& file) {
    runTool({"import", "-window", "root", "-crop", crop, "+repage", file}, session.display().environment());
}

bool shootProgram(const ProgramUnderTest& program, const std::string& example, const std::string& file) {
    ProgramSession session;
    session.writeFile(example, readWholeFile(std::string(EXAMPLES_FOLDER) + "/" + example));
    if (!session.start(program) || !session.chooseFile(session.pathOf(example))) return false;
    const WindowId offer = session.waitForBox();
    if (offer == 0) return false;
    std::this_thread::sleep_for(milliseconds(200));
    save(session, kWindowAndBox, file);
    return session.answer(offer, "n");
}

bool shootFileDialog(const std::string& file) {
    ProgramSession session;
    for (const char* example : {"scale.mml", "ode_to_joy.mml", "every_length.mml"})
        session.writeFile(example, readWholeFile(std::string(EXAMPLES_FOLDER) + "/" + example));
    if (!session.start(kTonewright)) return false;
    const WindowId dialog = session.display().waitForWindow("Tonewright", {session.mainWindow()});
    if (dialog == 0) return false;
    std::this_thread::sleep_for(milliseconds(500));
    save(session, "780x620+0+0", file);
    return true;
}

}  // namespace
}  // namespace tone::gui

int main(int argc, char** argv) {
    using namespace tone::gui;
    if (argc != 2) {
        std::fprintf(stderr, "usage: gui_screenshots FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool made = shootProgram(kTonewright, "ode_to_joy.mml", folder + "/tonewright.png") &&
                      shootProgram(kToneback, "ode_to_joy.snd", folder + "/toneback.png") &&
                      shootFileDialog(folder + "/file-dialog.png");
    if (!made) std::fprintf(stderr, "gui_screenshots: a window did not appear\n");
    return made ? 0 : 1;
}

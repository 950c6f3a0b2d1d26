// The programs' windows under a real window manager (openbox, on the test's
// own display), which frames a window by what the window says of itself: the
// main window's names in both their forms, and each box a modal dialog,
// transient for the main window, with its caption in both forms.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/cp932.h"
#include "common/texts.h"
#include "program_session.h"

namespace tone::gui {
namespace {

bool has(const std::vector<std::string>& atoms, const std::string& atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

TEST(UnderAWindowManager, TheMainWindowsNamesReadAndBoxesBelongToIt) {
    ProgramSession session;
    ASSERT_TRUE(session.display().startWindowManager()) << "openbox did not start";
    ASSERT_TRUE(session.start(kTonewright));
    XDisplay& display = session.display();
    const std::string title = cp932ToUtf8(texts::kTitleTonewright);
    EXPECT_EQ(display.title(session.mainWindow()), title);
    EXPECT_EQ(display.legacyName(session.mainWindow()), title) << "WM_NAME, for window managers that read only it";

    ASSERT_TRUE(session.cancelFileDialog());
    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    // A box is a dialog, modal and transient for the main window, and the
    // window manager took it for a dialog when it first framed it (openbox
    // names the type it framed the window as).
    EXPECT_EQ(display.atomNames(box, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
    EXPECT_EQ(display.textProperty(box, "_OB_APP_TYPE"), "dialog");
    EXPECT_TRUE(has(display.atomNames(box, "_NET_WM_STATE"), "_NET_WM_STATE_MODAL"));
    EXPECT_EQ(display.transientFor(box), session.mainWindow());
    const std::string caption = cp932ToUtf8(texts::kConfirmCaption);
    EXPECT_EQ(display.title(box), caption);
    EXPECT_EQ(display.legacyName(box), caption) << "WM_NAME, for window managers that read only it";
    // It can be moved and closed, not resized or maximised.
    const std::vector<std::string> actions = display.atomNames(box, "_NET_WM_ALLOWED_ACTIONS");
    EXPECT_TRUE(has(actions, "_NET_WM_ACTION_MOVE") && has(actions, "_NET_WM_ACTION_CLOSE"));
    EXPECT_FALSE(has(actions, "_NET_WM_ACTION_RESIZE") || has(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"));

    EXPECT_EQ(session.boxContents(box), expectedBox(texts::kConfirmCaption, texts::kCancelled, {texts::kButtonOk}));
    ASSERT_TRUE(session.answer(box, "Return"));
    EXPECT_EQ(session.waitForExit(), 0);
}

}  // namespace
}  // namespace tone::gui

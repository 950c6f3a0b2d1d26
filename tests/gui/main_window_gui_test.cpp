// The main window on its own: the progress fill's rounding and memory, and
// the close box ending the run at once after the close handler, with the
// status that the handler returns.

#include <gtest/gtest.h>

#include "main_window_pixels.h"
#include "program_session.h"

namespace tone::gui {
namespace {

constexpr ProgramUnderTest kCloseProbe{CLOSE_PROBE_PROGRAM, "tonewright"};

TEST(MainWindow, KeepsTheLongestFillAndEndsOnCloseAfterItsHandler) {
    ProgramSession session;
    ASSERT_TRUE(session.start(kCloseProbe));
    const Screenshot shot = session.display().screenshot();
    const FormPixels form(shot);
    EXPECT_EQ(form.fillRight(), 161) << "fillTo(160.5) then fillTo(100)";
    EXPECT_TRUE(form.allOf({20, 110, 142, 11}, kDarkBlue));

    session.display().requestClose(session.mainWindow());
    EXPECT_EQ(session.waitForExit(milliseconds(2000)), 7) << "the status its handler returns";
    EXPECT_EQ(session.readFile("closed"), "closed\n");
}

}  // namespace
}  // namespace tone::gui

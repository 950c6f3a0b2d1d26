// toneback, run as a person runs it: choose the SND file, answer the boxes,
// then look at the window and the files.

#include <gtest/gtest.h>

#include <string>

#include "common/cp932.h"
#include "common/texts.h"
#include "main_window_pixels.h"
#include "program_session.h"

namespace tone::gui {
namespace {

using namespace std::literals;

// T120 O2 C4 R8 C1 as tonewright writes it.
const std::string kTuneSnd(
    "\x07\x00\x04\x00\x26\x38\x56\x04\x26\x40\x26\x30\xFF\xFF"
    "\x00\x00\x78\x00\x26\x0A\x56\x6A\x26\x11\xFF\xFF"
    "\x1A"sv);

// Each test gets a fresh fixture, and so its own display, folder and program. A failed assertion
// in SetUp keeps the test body from running.
class TonebackWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.start(kToneback)) << "no main window"; }

    ProgramSession session;
};

// Follows a conversion to its end. The window is examined while the offer box is still up, because
// answering "n" ends the program; the files are read after the exit, when they are final.
TEST_F(TonebackWindow, ConvertsTheChosenFileAndEndsOnNo) {
    EXPECT_EQ(session.display().title(session.mainWindow()), cp932ToUtf8(texts::kTitleToneback));
    session.writeFile("song.snd", kTuneSnd);
    ASSERT_TRUE(session.chooseFile(session.pathOf("song.snd")));

    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    EXPECT_EQ(session.boxContents(offer),
              expectedBox(texts::kConfirmCaption, texts::kOfferPlayback, {texts::kButtonYes, texts::kButtonNo}));
    const Screenshot shot = session.display().screenshot();
    const FormPixels form(shot);
    // Columns 20 to 20 + 281 - 1 = 300, which is the value fillRight must give. The frame's right
    // edge is column 302, one column clear of the fill.
    EXPECT_TRUE(form.allOf({20, 110, 281, 11}, kDarkBlue)) << "the full fill";
    EXPECT_EQ(form.fillRight(), 300);
    EXPECT_TRUE(form.allOf({18, 108, 285, 1}, kBlack));
    EXPECT_TRUE(form.allOf({302, 108, 1, 15}, kBlack));
    EXPECT_TRUE(form.allOf(kText7, kWhite));

    ASSERT_TRUE(session.answer(offer, "n"));
    EXPECT_EQ(session.waitForExit(), 0);
    // files() sorts the names, so the expected list must be in that order too.
    EXPECT_EQ(session.files(), (std::vector<std::string>{"song.mid", "song.mml", "song.snd"}));
    EXPECT_EQ(session.readFile("song.mml"), "T120 X0\r\nO2\r\nC4R8C1\r\n\x1A");
    // The command-line tool converts the same bytes, so its MIDI file serves as the reference.
    EXPECT_EQ(session.readFile("song.mid"), tonekitOutput("snd2mml", "song.snd", kTuneSnd, "song.mid"));
}

TEST_F(TonebackWindow, SndErrorKeepsTheLinesWrittenBeforeIt) {
    // The rest's record code 0x56 spoilt into 0x70: the tempo and octave
    // lines are in the file already, the pending "C4" is lost.
    std::string spoilt = kTuneSnd;
    // Only this byte changes; the box must name the new value, hence the "70]" in the expected
    // text.
    spoilt[6] = '\x70';
    session.writeFile("bad.snd", spoilt);
    ASSERT_TRUE(session.chooseFile(session.pathOf("bad.snd")));

    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    const std::string text = std::string(texts::kSndBadRecord) + "70]\rNo. 1\r" + std::string(texts::kReportStream0) +
                             " 6\r" + std::string(texts::kReportStream1) + " 6";
    EXPECT_EQ(session.boxContents(box), expectedBox(texts::kErrorCaption, text, {texts::kButtonOk}));
    {
        // FormPixels keeps a reference to the screenshot, so `shot` must live as long as `form`.
        const Screenshot shot = session.display().screenshot();
        const FormPixels form(shot);
        EXPECT_TRUE(form.allOf({18, 108, 285, 1}, kBlack)) << "the frame is drawn";
        // fillRight gives nothing when column 20 is not dark blue.
        EXPECT_FALSE(form.fillRight()) << "toneback draws no fill while it converts";
    }

    ASSERT_TRUE(session.answer(box, "Return"));
    EXPECT_EQ(session.waitForExit(), 1);
    // There is no bad.mid: the error leaves just the source and the partial MML, which still ends
    // with its 0x1A byte.
    EXPECT_EQ(session.files(), (std::vector<std::string>{"bad.mml", "bad.snd"}));
    EXPECT_EQ(session.readFile("bad.mml"), "T120 X0\r\nO2\r\n\x1A");
}

TEST_F(TonebackWindow, EmptySourceIsARuntimeErrorWithoutOutputs) {
    session.writeFile("empty.snd", "");
    ASSERT_TRUE(session.chooseFile(session.pathOf("empty.snd")));

    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(session.answer(box, "Return"));
    // The status sets this apart from the bad record above, which ends with 1. The box must
    // appear, but its text is not compared.
    EXPECT_EQ(session.waitForExit(), 2);
    EXPECT_EQ(session.files(), std::vector<std::string>{"empty.snd"});
}

}  // namespace
}  // namespace tone::gui

// tonewright, run as a person runs it: choose the MML file in the dialog,
// answer each box by its keys, then look at the window and the files.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "common/cp932.h"
#include "common/texts.h"
#include "main_window_pixels.h"
#include "program_session.h"

namespace tone::gui {
namespace {

using namespace std::literals;

constexpr Rgb kFaceGrey{192, 192, 192};

// Debian's IPA P Gothic (fonts-ipafont-gothic).
constexpr const char* kIpaPGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// The four icons tell apart at a glance; a point left of the middle of the
// icon shows which one it is (the exclamation mark's triangle is narrow there,
// so its yellow is seen lower down).
constexpr Rgb kStopRed{224, 0, 0};
constexpr Rgb kInformationBlue{0, 64, 192};
constexpr Rgb kExclamationYellow{255, 224, 0};

// The tune of the SND format's worked example, on two lines so that the
// last fill of the scan (x = 20 + 17 x 300/19, about 288) stays inside the
// bar and the full fill is seen to end at 300.
constexpr std::string_view kTune = "T120 O2\r\nC4 R8 C1\r\n";
const std::string kTuneSnd(
    "\x07\x00\x04\x00\x26\x38\x56\x04\x26\x40\x26\x30\xFF\xFF"  // stream 0
    "\x00\x00\x78\x00\x26\x0A\x56\x6A\x26\x11\xFF\xFF"          // stream 1
    "\x1A"sv);

class TonewrightWindow : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(session.start(kTonewright, environment)) << "no main window"; }

    std::map<std::string, std::string> environment;
    ProgramSession session;
};

void expectFrameAndFullFill(const FormPixels& form) {
    EXPECT_TRUE(form.allOf({18, 108, 285, 1}, kBlack)) << "top edge of the frame, corners included";
    EXPECT_TRUE(form.allOf({18, 122, 285, 1}, kBlack)) << "bottom edge";
    EXPECT_TRUE(form.allOf({18, 108, 1, 15}, kBlack)) << "left edge";
    EXPECT_TRUE(form.allOf({302, 108, 1, 15}, kBlack)) << "right edge";
    EXPECT_EQ(form.at(17, 108), kFaceGrey);
    EXPECT_EQ(form.at(303, 122), kFaceGrey);
    EXPECT_EQ(form.at(18, 107), kFaceGrey);
    EXPECT_EQ(form.at(302, 123), kFaceGrey);
    // One pixel of the window between frame and fill on every side.
    EXPECT_TRUE(form.allOf({19, 109, 283, 1}, kFaceGrey));
    EXPECT_TRUE(form.allOf({19, 121, 283, 1}, kFaceGrey));
    EXPECT_TRUE(form.allOf({19, 109, 1, 13}, kFaceGrey));
    EXPECT_TRUE(form.allOf({301, 109, 1, 13}, kFaceGrey));
    EXPECT_TRUE(form.allOf({20, 110, 281, 11}, kDarkBlue)) << "the full fill, (20,110) to (300,120)";
}

void expectLabels(const FormPixels& form) {
    for (const Rect& field : {kText4, kText5, kText6}) EXPECT_TRUE(form.hasThinBorder(field));
    for (const Rect& caption : {kText1, kText2, kText3}) {
        // White ground without a border: the bottom row is below the text.
        EXPECT_TRUE(form.allOf({caption.left, caption.bottom(), caption.width, 1}, kWhite));
        EXPECT_EQ(form.at(caption.left - 1, caption.top), kFaceGrey);
        EXPECT_TRUE(form.inkColumns(caption)) << "its caption is shown";
    }
    EXPECT_EQ(form.at(kText7.left - 1, kText7.top), kFaceGrey);
}

// The status line's text is centred in TEXT7 (to a pixel: the glyphs'
// side bearings differ a little).
void expectCentredStatus(const FormPixels& form) {
    const auto ink = form.inkColumns(kText7);
    ASSERT_TRUE(ink) << "the status line shows a text";
    const int leftMargin = ink->first - kText7.left;
    const int rightMargin = kText7.right() - ink->second;
    EXPECT_LE(std::abs(leftMargin - rightMargin), 2) << leftMargin << " and " << rightMargin;
    EXPECT_GT(leftMargin, 8);
}

bool mapsPlaybackLibrary(const std::vector<std::string>& files) {
    return std::ranges::any_of(files, [](const std::string& file) { return file.contains("libfluidsynth"); });
}

TEST_F(TonewrightWindow, ConvertsTheChosenFileAndEndsOnNo) {
    EXPECT_EQ(session.display().title(session.mainWindow()), cp932ToUtf8(texts::kTitleTonewright));
    session.writeFile("song.mml", kTune);
    ASSERT_NE(session.waitForFileDialog(), 0u);
    EXPECT_FALSE(mapsPlaybackLibrary(session.filesMapped())) << "nothing of playback is loaded to convert";
    ASSERT_TRUE(session.chooseFile(session.pathOf("song.mml")));

    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    EXPECT_EQ(session.boxContents(offer),
              expectedBox(texts::kConfirmCaption, texts::kOfferPlayback, {texts::kButtonYes, texts::kButtonNo}));
    EXPECT_EQ(session.boxIconPixel(offer, 6, 14), kInformationBlue);
    const Screenshot shot = session.display().screenshot();
    const FormPixels form(shot);
    expectFrameAndFullFill(form);
    expectLabels(form);
    EXPECT_TRUE(form.allOf(kText7, kWhite)) << "the status line is empty when the question is asked";
    for (const Rect& field : {kText4, kText5, kText6}) {
        const auto ink = form.inkColumns({field.left + 1, field.top + 1, field.width - 2, field.height - 2});
        ASSERT_TRUE(ink) << "the path is shown";
        EXPECT_EQ(ink->first, field.left + 1) << "from the field's left edge";  // the path starts with "/"
    }

    ASSERT_TRUE(session.answer(offer, "n"));
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.files(), (std::vector<std::string>{"song.mid", "song.mml", "song.snd"}));
    EXPECT_EQ(session.readFile("song.snd"), kTuneSnd);
    EXPECT_EQ(session.readFile("song.mid"), tonekitOutput("mml2snd", "song.mml", kTune, "song.mid"));
}

// The title bar shows the icon of icons/hicolor in three sizes: a dark blue
// note on a white disc, clear around the disc.
TEST_F(TonewrightWindow, TitleBarShowsTheProgramIconInThreeSizes) {
    const std::vector<std::uint32_t> icons = session.display().icons(session.mainWindow());
    std::vector<std::uint32_t> sizes;
    const std::uint32_t* icon32 = nullptr;
    for (std::size_t i = 0; i + 2 <= icons.size(); i += 2 + std::size_t{icons[i]} * icons[i + 1]) {
        ASSERT_EQ(icons[i], icons[i + 1]) << "square";
        sizes.push_back(icons[i]);
        if (icons[i] == 32) icon32 = &icons[i + 2];
    }
    EXPECT_EQ(sizes, (std::vector<std::uint32_t>{16, 32, 48}));
    ASSERT_NE(icon32, nullptr);
    const auto at = [icon32](int x, int y) { return icon32[y * 32 + x]; };
    EXPECT_EQ(at(0, 0) >> 24, 0u) << "clear outside the disc";
    EXPECT_EQ(at(16, 3), 0xFFFFFFFFu) << "the disc";
    EXPECT_EQ(at(13, 23), 0xFF000080u) << "the note's head";
    EXPECT_EQ(at(18, 10), 0xFF000080u) << "its stem";
}

// A typed name of no file is refused, saying so, and the dialog comes back
// with the name in its location field; a name that exists then converts as
// ever.
TEST_F(TonewrightWindow, ATypedNameOfNoFileIsRefusedAndKept) {
    session.writeFile("song.mml", kTune);
    const std::string missing = session.pathOf("missing.mml");
    ASSERT_TRUE(session.chooseFile(missing));
    const WindowId refusal = session.waitForBox();
    ASSERT_NE(refusal, 0u) << "the name is refused with a box";
    EXPECT_EQ(session.boxContents(refusal), expectedBox(texts::kDialogTitleMml,
                                                        std::string(texts::kFileNotFound) + "\r" + missing + "\r" +
                                                            std::string(texts::kCheckFileName),
                                                        {texts::kButtonOk}));
    ASSERT_TRUE(session.answer(refusal, "Return"));
    const WindowId dialog = session.waitForFileDialog();
    ASSERT_NE(dialog, 0u) << "the dialog opens again";
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_EQ(session.typedName(dialog), missing);
    ASSERT_TRUE(session.retypeFile(session.pathOf("song.mml")));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(session.answer(offer, "n"));
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.files(), (std::vector<std::string>{"song.mid", "song.mml", "song.snd"}));
}

TEST_F(TonewrightWindow, CancelledDialogEndsAfterItsBoxWithNothingWritten) {
    session.writeFile("song.mml", kTune);
    ASSERT_NE(session.waitForFileDialog(), 0u);
    std::this_thread::sleep_for(milliseconds(300));  // until the dialog has drawn its texts
    // Every text of the window and of the dialog is drawn in the one face
    // that has the Japanese glyphs: no other font file is even opened.
    EXPECT_EQ(session.fontFilesInUse(), std::vector<std::string>{kIpaPGothic});
    ASSERT_TRUE(session.cancelFileDialog());

    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    EXPECT_EQ(session.boxContents(box), expectedBox(texts::kConfirmCaption, texts::kCancelled, {texts::kButtonOk}));
    EXPECT_EQ(session.boxIconPixel(box, 6, 14), kFaceGrey);
    EXPECT_EQ(session.boxIconPixel(box, 8, 26), kExclamationYellow);
    EXPECT_EQ(session.fontFilesInUse(), std::vector<std::string>{kIpaPGothic});
    const Screenshot shot = session.display().screenshot();
    const FormPixels form(shot);
    for (const Rect& field : {kText4, kText5, kText6}) {
        EXPECT_TRUE(form.hasThinBorder(field));
        EXPECT_TRUE(form.allOf({field.left + 1, field.top + 1, field.width - 2, field.height - 2}, kWhite));
    }
    expectCentredStatus(form);  // still "変換ファイルの選択"
    EXPECT_TRUE(form.allOf({14, 104, 292, 22}, kFaceGrey)) << "no progress bar";

    // An OK box closes on Escape as well.
    ASSERT_TRUE(session.answer(box, "Escape"));
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.files(), std::vector<std::string>{"song.mml"});
}

TEST_F(TonewrightWindow, MmlErrorIsReportedWithItsPlaceAndLeavesNoOutput) {
    // 15 bytes: each byte consumed moves the fill by 20 pixels. The last
    // fill before the error follows E on line 2: 20 + (2 + 7 + 3) x 20.
    session.writeFile("bad.mml", "CDEFGAB\r\nCDE?\r\n");
    ASSERT_TRUE(session.chooseFile(session.pathOf("bad.mml")));

    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    const std::string text =
        std::string(texts::kMmlIllegalCharacter) + "?]\rNo. 1\rLine: 2\r" + std::string(texts::kReportColumn) + " 4";
    EXPECT_EQ(session.boxContents(box), expectedBox(texts::kErrorCaption, text, {texts::kButtonOk}));
    EXPECT_EQ(session.boxIconPixel(box, 6, 14), kWhite) << "the question mark's balloon";
    const Screenshot shot = session.display().screenshot();
    const FormPixels form(shot);
    EXPECT_EQ(form.fillRight(), 260);
    EXPECT_TRUE(form.allOf({20, 110, 241, 11}, kDarkBlue));
    EXPECT_TRUE(form.allOf({261, 110, 40, 11}, kFaceGrey));
    EXPECT_TRUE(form.allOf({18, 108, 285, 1}, kBlack));
    expectCentredStatus(form);  // "ファイル変換中！"

    ASSERT_TRUE(session.answer(box, "Return"));
    EXPECT_EQ(session.waitForExit(), 1);
    EXPECT_EQ(session.files(), std::vector<std::string>{"bad.mml"});
}

TEST_F(TonewrightWindow, EmptySourceIsARuntimeErrorWithoutOutputs) {
    session.writeFile("empty.mml", "");
    ASSERT_TRUE(session.chooseFile(session.pathOf("empty.mml")));

    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    EXPECT_EQ(session.display().title(box), cp932ToUtf8(texts::kRuntimeCaption));
    ASSERT_TRUE(session.answer(box, "Return"));
    EXPECT_EQ(session.waitForExit(), 2);
    EXPECT_EQ(session.files(), std::vector<std::string>{"empty.mml"});
}

TEST_F(TonewrightWindow, MainWindowTakesNoCloseWhileADialogOrBoxIsOpen) {
    session.writeFile("song.mml", kTune);
    ASSERT_NE(session.waitForFileDialog(), 0u);
    session.display().requestClose(session.mainWindow());
    ASSERT_TRUE(session.chooseFile(session.pathOf("song.mml")));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);

    session.display().requestClose(session.mainWindow());
    EXPECT_FALSE(session.waitForExit(milliseconds(300))) << "the box's owner takes no input";
    // Tab moves the focus from Yes to No, and Enter chooses the focused
    // button: the program ends (Yes would go on to play).
    session.display().pressKeys(offer, {"Tab", "Return"});
    EXPECT_EQ(session.waitForExit(), 0);
}

// The name typed into the dialog has Japanese characters: they reach the
// dialog's location field through its own input handling, and the outputs
// get the same name.
TEST_F(TonewrightWindow, TypesAJapaneseNameIntoTheDialog) {
    session.writeFile("曲 ひとつ.mml", kTune);
    ASSERT_TRUE(session.chooseFile(session.pathOf("曲 ひとつ.mml")));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(session.answer(offer, "n"));
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.files(), (std::vector<std::string>{"曲 ひとつ.mid", "曲 ひとつ.mml", "曲 ひとつ.snd"}));
    EXPECT_EQ(session.readFile("曲 ひとつ.snd"), kTuneSnd);
}

// A gigabyte of empty lines fills nothing and takes seconds to read, yet the
// window answers all along: a close request ends the program at once, and
// nothing is written.
TEST_F(TonewrightWindow, CloseDuringAGigabyteOfEmptyLinesEndsTheProgramAtOnce) {
    {
        const std::string block = [] {
            std::string lines;
            while (lines.size() < (1u << 20)) lines += "\r\n";
            return lines;
        }();
        std::ofstream file(session.folder() / "empty_lines.mml", std::ios::binary);
        for (int i = 0; i < 1024; ++i) file.write(block.data(), static_cast<std::streamsize>(block.size()));
        ASSERT_TRUE(file.good());
    }
    ASSERT_NE(session.waitForFileDialog(), 0u);
    ASSERT_TRUE(session.chooseFile(session.pathOf("empty_lines.mml")));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(session.running()) << "the scan ended before the close request";

    const auto asked = std::chrono::steady_clock::now();
    session.display().requestClose(session.mainWindow());
    const auto status = session.waitForExit(milliseconds(3000));
    const auto took = std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - asked);
    ASSERT_TRUE(status) << "the window took no close request for three seconds";
    std::printf("ended %lld ms after the close request\n", static_cast<long long>(took.count()));
    EXPECT_EQ(*status, 3) << "an abandoned run has a status of its own";
    EXPECT_LT(took.count(), 100) << "the program ended " << took.count() << " ms after the close request";
    EXPECT_EQ(session.files(), std::vector<std::string>{"empty_lines.mml"});
}

// Whatever keeps the sound from playing, the boxes are the same.
class TonewrightWithoutSound : public TonewrightWindow,
                               public testing::WithParamInterface<std::map<std::string, std::string>> {
protected:
    TonewrightWithoutSound() { environment = GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Causes, TonewrightWithoutSound,
                         testing::Values(
                             // No sound card answers there: every open fails at once.
                             std::map<std::string, std::string>{{"TONE_AUDIO_DRIVER", "oss"}},
                             // FluidSynth itself is missing.
                             std::map<std::string, std::string>{
                                 {"TONE_FLUIDSYNTH_LIBRARY", "/nonexistent/libfluidsynth.so.3"}}),
                         [](const auto& info) { return info.index == 0 ? "NoSoundCard" : "NoFluidSynth"; });

TEST_P(TonewrightWithoutSound, YesShowsTheMediaErrorsUntilAbortThenTheLastBox) {
    session.writeFile("song.mml", kTune);
    ASSERT_TRUE(session.chooseFile(session.pathOf("song.mml")));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(session.answer(offer, "y"));

    const std::string openFailed = expectedBox(texts::kMciErrorCaption, texts::kMciOpenFailed,
                                               {texts::kButtonAbort, texts::kButtonRetry, texts::kButtonIgnore});
    const WindowId first = session.waitForBox();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(session.boxContents(first), openFailed);
    EXPECT_EQ(session.boxIconPixel(first, 6, 14), kStopRed);
    {
        const Screenshot shot = session.display().screenshot();
        expectCentredStatus(FormPixels(shot));  // "ファイルを再生中！"
    }
    // Escape does nothing in a box without a cancel button.
    session.display().pressKeys(first, {"Escape"});
    EXPECT_FALSE(session.display().waitUntilUnmapped(first, milliseconds(300)));

    ASSERT_TRUE(session.answer(first, "r"));
    const WindowId second = session.waitForBox();
    ASSERT_NE(second, 0u);
    EXPECT_EQ(session.boxContents(second), openFailed);
    ASSERT_TRUE(session.answer(second, "a"));

    const WindowId last = session.waitForBox();
    ASSERT_NE(last, 0u);
    EXPECT_EQ(session.boxContents(last), expectedBox(texts::kConfirmCaption, texts::kFinished, {texts::kButtonOk}));
    {
        const Screenshot shot = session.display().screenshot();
        EXPECT_TRUE(FormPixels(shot).allOf(kText7, kWhite)) << "the status line is cleared";
    }
    ASSERT_TRUE(session.answer(last, "Return"));
    EXPECT_EQ(session.waitForExit(), 0);
}

class TonewrightRenderingSound : public TonewrightWindow {
protected:
    TonewrightRenderingSound() {
        environment["TONE_AUDIO_DRIVER"] = "file";
        environment["TONE_AUDIO_FILE"] = session.pathOf("played.wav");
    }
};

TEST_F(TonewrightRenderingSound, YesPlaysTheNewMidiFileThenShowsTheLastBox) {
#if !TONE_PLAYBACK_BUILT
    GTEST_SKIP() << "built without playback";
#endif
    session.writeFile("song.mml", kTune);
    ASSERT_TRUE(session.chooseFile(session.pathOf("song.mml")));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(session.answer(offer, "Return")) << "Yes is the default";

    const WindowId last = session.waitForBox();
    ASSERT_NE(last, 0u);
    EXPECT_EQ(session.boxContents(last), expectedBox(texts::kConfirmCaption, texts::kFinished, {texts::kButtonOk}));
    ASSERT_TRUE(session.answer(last, "Return"));
    EXPECT_EQ(session.waitForExit(), 0);
    // Two seconds and a half of music, at 44.1 kHz in 16-bit stereo.
    EXPECT_GT(session.readFile("played.wav").size(), 2u * 44100 * 4);
}

// Closing the window while a long tune renders into its WAV file leaves no
// part of that file: it has no name until it is complete.
TEST_F(TonewrightRenderingSound, CloseDuringPlaybackLeavesNoPartOfTheWavFile) {
#if !TONE_PLAYBACK_BUILT
    GTEST_SKIP() << "built without playback";
#endif
    std::string halfHour = "T4 O4 ";  // thirty whole notes of a minute each
    for (int i = 0; i < 30; ++i) halfHour += "C1";
    session.writeFile("song.mml", halfHour + "\r\n");
    ASSERT_TRUE(session.chooseFile(session.pathOf("song.mml")));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(session.answer(offer, "Return"));
    // Rendering: the program has a file of the folder open for writing.
    const std::string folder = session.folder().string() + "/";
    const auto writesWav = [&] {
        std::error_code error;
        const std::string fds = "/proc/" + std::to_string(session.pid()) + "/fd";
        for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
            const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
            if (!error && target.starts_with(folder) && std::filesystem::file_size(entry.path(), error) > 1000000)
                return true;
        }
        return false;
    };
    for (int waited = 0; waited < 500 && !writesWav(); ++waited) std::this_thread::sleep_for(10ms);
    ASSERT_TRUE(writesWav()) << "the WAV file was never written";
    session.display().requestClose(session.mainWindow());
    ASSERT_TRUE(session.waitForExit(milliseconds(3000)));
    EXPECT_EQ(session.files(), (std::vector<std::string>{"song.mid", "song.mml", "song.snd"}));
}

// The examples ship with the SND files that tonewright makes of them.
class TonewrightExample : public testing::TestWithParam<const char*> {
protected:
    ProgramSession session;
};

TEST_P(TonewrightExample, MakesTheShippedSndFile) {
    const std::string name = GetParam();
    const std::string folder = EXAMPLES_FOLDER;
    session.writeFile(name + ".mml", readWholeFile(folder + "/" + name + ".mml"));
    ASSERT_TRUE(session.start(kTonewright));
    ASSERT_TRUE(session.chooseFile(session.pathOf(name + ".mml")));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(session.answer(offer, "n"));
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.readFile(name + ".snd"), readWholeFile(folder + "/" + name + ".snd"));
}

INSTANTIATE_TEST_SUITE_P(Examples, TonewrightExample, testing::Values("scale", "ode_to_joy", "every_length"));

}  // namespace
}  // namespace tone::gui

// tonewright.exe and toneback.exe under Wine, each run on its own X display
// and worked with the keyboard as a person would: the window's title and
// pixels, the open-file dialog, every box's caption, text and buttons, and
// the files left on disk. scripts/test-windows.sh
// runs it with TONE_WINDOWS_BUILD naming the Windows build (and a Japanese
// Wine prefix in the environment); without it the tests are skipped.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/cp932.h"
#include "common/texts.h"
#include "tests/gui/main_window_pixels.h"
#include "tests/gui/process.h"
#include "tests/gui/program_session.h"
#include "tests/gui/x_display.h"

namespace tone::gui {
namespace {

namespace fs = std::filesystem;

struct WindowsProgram {
    const char* exe;
    std::string_view title;        // CP932
    std::string_view dialogTitle;  // CP932
};
const WindowsProgram kTonewrightExe{"tonewright.exe", texts::kTitleTonewright, texts::kDialogTitleMml};
const WindowsProgram kTonebackExe{"toneback.exe", texts::kTitleToneback, texts::kDialogTitleSnd};
// The window alone, part way through a conversion (tests/win32/close_probe.cpp).
const WindowsProgram kCloseProbe{"../tests/win32/close_probe.exe", texts::kTitleTonewright, {}};
// The window while a piece plays, through a stand-in for MCI (tests/win32/play_probe.cpp).
const WindowsProgram kPlayProbe{"../tests/win32/play_probe.exe", texts::kTitleTonewright, {}};

// A tune as the examples have it, and the SND bytes tonewright makes of it.
std::string example(const std::string& name) { return readWholeFile(std::string(EXAMPLES_FOLDER) + "/" + name); }

class WineSession {
public:
    explicit WineSession(const std::string& build) : build_(build) {
        // Wine's desktop process, which also serves the clipboard, stays on
        // the display of the run that started it: each run has its own.
        endWine();
        folder_ =
            fs::temp_directory_path() / ("tone-wine-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~WineSession() {
        if (program_) program_->stop();
        endWine();
        for (const auto& entry : fs::directory_iterator(folder_)) fs::permissions(entry.path(), fs::perms::owner_all);
        fs::remove_all(folder_);
    }

    XDisplay& display() { return display_; }
    void writeFile(const std::string& name, std::string_view bytes) const {
        std::ofstream(folder_ / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string readFile(const std::string& name) const { return readWholeFile(hostPath(name)); }
    std::string hostPath(const std::string& name) const { return (folder_ / name).string(); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The file's name as the program sees it: Wine puts the Linux tree on Z:.
    std::string windowsPath(const std::string& name) const {
        std::string path = "Z:" + (folder_ / name).string();
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }

    // Starts the program in the folder; its main window is the first window
    // of its class, the one with the program's title.
    bool start(const WindowsProgram& program) {
        program_ = std::make_unique<Process>(std::vector<std::string>{"wine", build_ + "/apps/" + program.exe},
                                             display_.environment({{"LANG", "ja_JP.UTF-8"}}), folder_.string());
        windowClass_ = fs::path(program.exe).filename().string();
        // An earlier run's windows are gone, and the X server may give their
        // ids to this run's.
        seen_.clear();
        mainWindow_ = waitForTitled(program.title, milliseconds(20000));
        return mainWindow_ != 0;
    }
    WindowId mainWindow() const { return mainWindow_; }

    // The next window of the program with this title.
    WindowId waitForTitled(std::string_view cp932Title, milliseconds timeout = milliseconds(10000)) {
        const std::string title = cp932ToUtf8(cp932Title);
        const auto deadline = Clock::now() + timeout;
        do {
            for (WindowId window : display_.windowsOfClass(windowClass_))
                if (std::find(seen_.begin(), seen_.end(), window) == seen_.end() && display_.title(window) == title) {
                    seen_.push_back(window);
                    return window;
                }
            std::this_thread::sleep_for(milliseconds(50));
        } while (Clock::now() < deadline);
        return 0;
    }

    bool chooseFile(std::string_view dialogTitle, const std::string& path) {
        const WindowId dialog = waitForTitled(dialogTitle);
        if (dialog == 0) return false;
        display_.pressKeys(dialog, {"ctrl+a"});
        display_.typeText(dialog, path);
        display_.pressKeys(dialog, {"Return"});
        return display_.waitUntilUnmapped(dialog);
    }
    bool cancelDialog(std::string_view dialogTitle) {
        const WindowId dialog = waitForTitled(dialogTitle);
        if (dialog == 0) return false;
        display_.pressKeys(dialog, {"Escape"});
        return display_.waitUntilUnmapped(dialog);
    }

    // The box's caption, text and buttons, in the layout that Ctrl+C copies
    // on Windows, read from Wine by the probe (Wine's boxes do not hand
    // their copy to the X clipboard).
    std::string boxContents(std::string_view cp932Caption) {
        const ToolResult probe = runTool({"wine", build_ + "/tests/win32/box_probe.exe", cp932ToUtf8(cp932Caption)},
                                         display_.environment({{"LANG", "ja_JP.UTF-8"}}), milliseconds(20000));
        return probe.status == 0 ? probe.output : "(no box: " + std::to_string(probe.status) + ")";
    }

    // Every control of the dialog with this title, one "class: text" line
    // each, "(hidden)" after one that is not shown.
    std::string dialogControls(std::string_view cp932Title) {
        const ToolResult probe =
            runTool({"wine", build_ + "/tests/win32/box_probe.exe", "--controls", cp932ToUtf8(cp932Title)},
                    display_.environment({{"LANG", "ja_JP.UTF-8"}}), milliseconds(20000));
        return probe.status == 0 ? probe.output : "(no dialog: " + std::to_string(probe.status) + ")";
    }
    // Windows seen so far count as new again (to find the dialog a second time).
    void forgetWindows() { seen_ = {mainWindow_}; }
    std::string folderName() const { return folder_.filename().string(); }

    bool answer(WindowId box, const std::string& key) {
        display_.pressKeys(box, {key});
        return display_.waitUntilUnmapped(box);
    }
    // A pixel of the main window's client area (the X window Wine makes of it).
    Rgb formPixel(const Screenshot& shot, int x, int y) const {
        const auto [left, top] = display_.origin(mainWindow_);
        return shot.at(left + x, top + y);
    }
    std::optional<int> waitForExit(milliseconds timeout = milliseconds(15000)) {
        return program_->waitForExit(timeout);
    }

private:
    // Ends the Wine processes of this test's prefix (WINEPREFIX), and only those.
    void endWine() const { runTool({"wineserver", "-k"}, environmentWith({}), milliseconds(10000)); }

    static inline int counter_ = 0;
    std::string build_;
    XDisplay display_;
    fs::path folder_;
    std::unique_ptr<Process> program_;
    std::string windowClass_;
    WindowId mainWindow_ = 0;
    std::vector<WindowId> seen_;
};

std::string windowsBuild() {
    const char* build = std::getenv("TONE_WINDOWS_BUILD");
    return build ? build : "";
}

class WineGui : public ::testing::Test {
protected:
    void SetUp() override {
        if (windowsBuild().empty()) GTEST_SKIP() << "TONE_WINDOWS_BUILD names no Windows build";
        session_ = std::make_unique<WineSession>(windowsBuild());
    }
    WineSession& session() { return *session_; }

    std::unique_ptr<WineSession> session_;
};

constexpr Rgb kFaceGrey{192, 192, 192};

TEST_F(WineGui, TonewrightConvertsDrawsItsWindowAndEndsOnNo) {
    WineSession& s = session();
    s.writeFile("song.mml", example("scale.mml"));
    ASSERT_TRUE(s.start(kTonewrightExe));
    EXPECT_EQ(s.display().title(s.mainWindow()), cp932ToUtf8(texts::kTitleTonewright));
    // The dialog opens in the current folder with its one filter, and the
    // read-only check box is hidden.
    ASSERT_NE(s.waitForTitled(kTonewrightExe.dialogTitle), 0u);
    const std::string controls = s.dialogControls(kTonewrightExe.dialogTitle);
    EXPECT_NE(controls.find("\nComboBox: " + cp932ToUtf8(texts::kDialogFilterMml) + "\n"), std::string::npos)
        << controls;
    EXPECT_NE(controls.find("ComboBox: " + s.folderName() + "\n"), std::string::npos) << controls;
    EXPECT_NE(controls.find("(&R) (hidden)\n"), std::string::npos) << controls;
    s.forgetWindows();
    ASSERT_TRUE(s.chooseFile(kTonewrightExe.dialogTitle, s.windowsPath("song.mml")));

    const WindowId offer = s.waitForTitled(texts::kConfirmCaption);
    ASSERT_NE(offer, 0u);
    EXPECT_EQ(s.boxContents(texts::kConfirmCaption),
              expectedBox(texts::kConfirmCaption, texts::kOfferPlayback, {texts::kButtonYes, texts::kButtonNo}));

    // The finished window: both rectangles with their corners, the full fill
    // and no further, the labels' borders, the status line empty.
    const Screenshot shot = s.display().screenshot();
    const auto at = [&](int x, int y) { return s.formPixel(shot, x, y); };
    for (auto [x, y] :
         {std::pair{18, 108}, {302, 108}, {18, 122}, {302, 122}, {160, 108}, {160, 122}, {18, 115}, {302, 115}})
        EXPECT_EQ(at(x, y), kBlack) << x << "," << y;
    for (auto [x, y] : {std::pair{20, 110}, {300, 110}, {20, 120}, {300, 120}, {160, 115}})
        EXPECT_EQ(at(x, y), kDarkBlue) << x << "," << y;
    for (auto [x, y] : {std::pair{19, 115}, {301, 115}, {160, 109}, {160, 121}, {17, 115}, {303, 115}})
        EXPECT_EQ(at(x, y), kFaceGrey) << x << "," << y;
    // A thin border in the system's frame colour round each path, white inside.
    for (const Rect& label : {kText4, kText5, kText6}) {
        const Rgb frame = at(label.left, label.top);
        EXPECT_NE(frame, kWhite);
        EXPECT_NE(frame, kFaceGrey);
        EXPECT_EQ(at(label.right(), label.bottom()), frame);
        EXPECT_EQ(at(label.left + 1, label.top + 1), kWhite);
    }
    for (int y = kText7.top; y <= kText7.bottom(); ++y)
        for (int x = kText7.left; x <= kText7.right(); ++x) ASSERT_EQ(at(x, y), kWhite) << x << "," << y;
    bool captionInk = false;
    for (int y = kText1.top; y <= kText1.bottom(); ++y)
        for (int x = kText1.left; x <= kText1.right(); ++x) captionInk |= at(x, y) != kWhite;
    EXPECT_TRUE(captionInk);

    ASSERT_TRUE(s.answer(offer, "n"));
    EXPECT_EQ(s.waitForExit(), 0);
    EXPECT_EQ(s.files(), (std::vector<std::string>{"song.mid", "song.mml", "song.snd"}));
    EXPECT_EQ(s.readFile("song.snd"), example("scale.snd"));
    EXPECT_EQ(s.readFile("song.mid"), tonekitOutput("mml2snd", "song.mml", example("scale.mml"), "song.mid"));
}

// The dialog remembers, for each program, the folder last chosen from; it
// opens in the current folder all the same.
TEST_F(WineGui, TheDialogOpensInTheCurrentFolderAfterAnotherWasUsed) {
    WineSession& s = session();
    fs::create_directories(s.hostPath("elsewhere"));
    s.writeFile("elsewhere/song.mml", example("scale.mml"));
    ASSERT_TRUE(s.start(kTonewrightExe));
    ASSERT_TRUE(s.chooseFile(kTonewrightExe.dialogTitle, s.windowsPath("elsewhere/song.mml")));
    const WindowId offer = s.waitForTitled(texts::kConfirmCaption);
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(s.answer(offer, "n"));
    ASSERT_EQ(s.waitForExit(), 0);

    ASSERT_TRUE(s.start(kTonewrightExe));
    ASSERT_NE(s.waitForTitled(kTonewrightExe.dialogTitle), 0u);
    const std::string controls = s.dialogControls(kTonewrightExe.dialogTitle);
    EXPECT_NE(controls.find("ComboBox: " + s.folderName() + "\n"), std::string::npos) << controls;
    EXPECT_EQ(controls.find("elsewhere"), std::string::npos) << controls;
    s.forgetWindows();
    ASSERT_TRUE(s.cancelDialog(kTonewrightExe.dialogTitle));
}

TEST_F(WineGui, TheWindowKeepsTheLongestFillAndEndsOnCloseAfterItsHandler) {
    WineSession& s = session();
    ASSERT_TRUE(s.start(kCloseProbe));
    std::this_thread::sleep_for(milliseconds(500));
    const Screenshot shot = s.display().screenshot();
    EXPECT_EQ(s.formPixel(shot, 161, 115), kDarkBlue) << "fillTo(160.5) then fillTo(100)";
    EXPECT_EQ(s.formPixel(shot, 162, 115), kFaceGrey);
    EXPECT_EQ(s.formPixel(shot, 20, 110), kDarkBlue);
    // The status line is one line whatever the font: the longest status text
    // with Wine's stand-in for the labels' face is cut off at the label's
    // right edge rather than wrapped onto a second line, cut at its bottom.
    int lowestInk = -1;
    for (int y = kText7.top; y <= kText7.bottom(); ++y)
        for (int x = kText7.left; x <= kText7.right(); ++x)
            if (s.formPixel(shot, x, y) != kWhite) lowestInk = y - kText7.top;
    EXPECT_GE(lowestInk, 0) << "the status line shows its text";
    EXPECT_LT(lowestInk, 13) << "ink in row " << lowestInk << " of the status line";

    s.display().requestClose(s.mainWindow());
    EXPECT_EQ(s.waitForExit(), 7) << "the status its handler returns";
    EXPECT_EQ(s.readFile("closed"), "closed\n");
}

// MCI's "play ... wait" returns when the piece has ended; meanwhile the
// window handles its messages: it draws itself again when it has been
// covered, and closing it ends the run at once, which stops the piece.
TEST_F(WineGui, TheWindowRepaintsAndClosesWhileAPiecePlays) {
    WineSession& s = session();
    ASSERT_TRUE(s.start(kPlayProbe));
    const auto deadline = Clock::now() + milliseconds(10000);
    while (!fs::exists(s.hostPath("playing")) && Clock::now() < deadline) std::this_thread::sleep_for(milliseconds(50));
    ASSERT_TRUE(fs::exists(s.hostPath("playing")));
    std::this_thread::sleep_for(milliseconds(500));

    s.display().paintOverAndExpose(s.mainWindow());
    std::this_thread::sleep_for(milliseconds(1000));
    const Screenshot shot = s.display().screenshot();
    EXPECT_EQ(s.formPixel(shot, 4, 100), kFaceGrey) << "the form's face";
    int white = 0, ink = 0;
    for (int y = kText7.top + 1; y < kText7.bottom(); ++y)
        for (int x = kText7.left + 1; x < kText7.right(); ++x) (s.formPixel(shot, x, y) == kWhite ? white : ink) += 1;
    EXPECT_GT(white, ink) << "the status line's ground";
    EXPECT_GT(ink, 0) << "the status text";

    s.display().requestClose(s.mainWindow());
    EXPECT_EQ(s.waitForExit(milliseconds(3000)), 7) << "the status its handler returns";
    EXPECT_EQ(s.files(), (std::vector<std::string>{"closed", "playing"})) << "the piece did not play on to its end";
}

TEST_F(WineGui, TheMainWindowTakesNoCloseWhileABoxIsOpen) {
    WineSession& s = session();
    s.writeFile("song.mml", example("scale.mml"));
    ASSERT_TRUE(s.start(kTonewrightExe));
    ASSERT_TRUE(s.chooseFile(kTonewrightExe.dialogTitle, s.windowsPath("song.mml")));
    const WindowId offer = s.waitForTitled(texts::kConfirmCaption);
    ASSERT_NE(offer, 0u);
    s.display().requestClose(s.mainWindow());
    std::this_thread::sleep_for(milliseconds(1000));
    EXPECT_EQ(s.boxContents(texts::kConfirmCaption),
              expectedBox(texts::kConfirmCaption, texts::kOfferPlayback, {texts::kButtonYes, texts::kButtonNo}));
    ASSERT_TRUE(s.answer(offer, "n"));
    EXPECT_EQ(s.waitForExit(), 0);
}

TEST_F(WineGui, CancelInTheDialogEndsWithItsBoxAndNoFiles) {
    WineSession& s = session();
    ASSERT_TRUE(s.start(kTonebackExe));
    EXPECT_EQ(s.display().title(s.mainWindow()), cp932ToUtf8(texts::kTitleToneback));
    ASSERT_TRUE(s.cancelDialog(kTonebackExe.dialogTitle));
    const WindowId box = s.waitForTitled(texts::kConfirmCaption);
    ASSERT_NE(box, 0u);
    EXPECT_EQ(s.boxContents(texts::kConfirmCaption),
              expectedBox(texts::kConfirmCaption, texts::kCancelled, {texts::kButtonOk}));
    ASSERT_TRUE(s.answer(box, "Return"));
    EXPECT_EQ(s.waitForExit(), 0);
    EXPECT_TRUE(s.files().empty());
}

// No MIDI output here: MCI opens the file and fails to play it (error 339).
// Both failure boxes have one caption, but only after the play's box does
// Ignore lead to the last box (after the open's, it tries to play): so
// Retry, then Ignore, then the last box shows that the open of a path with
// a space succeeded and that Retry sent only the play again.
TEST_F(WineGui, PlayFailureBoxRetriesThenEndsWithTheLastBox) {
    WineSession& s = session();
    s.writeFile("my song.mml", example("scale.mml"));  // a space, which MCI takes only inside quotes
    ASSERT_TRUE(s.start(kTonewrightExe));
    ASSERT_TRUE(s.chooseFile(kTonewrightExe.dialogTitle, s.windowsPath("my song.mml")));
    const WindowId offer = s.waitForTitled(texts::kConfirmCaption);
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(s.answer(offer, "y"));

    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(attempt);
        const WindowId failed = s.waitForTitled(texts::kMciErrorCaption);
        ASSERT_NE(failed, 0u);
        EXPECT_EQ(s.boxContents(texts::kMciErrorCaption),
                  expectedBox(texts::kMciErrorCaption, texts::kMciPlayFailed,
                              {texts::kButtonAbort, texts::kButtonRetry, texts::kButtonIgnore}));
        // The status line still tells that the piece is being played.
        const Screenshot shot = s.display().screenshot();
        bool statusInk = false;
        for (int y = kText7.top; y <= kText7.bottom(); ++y)
            for (int x = kText7.left; x <= kText7.right(); ++x) statusInk |= s.formPixel(shot, x, y) != kWhite;
        EXPECT_TRUE(statusInk);
        ASSERT_TRUE(s.answer(failed, attempt == 0 ? "r" : "i"));
    }
    const WindowId last = s.waitForTitled(texts::kConfirmCaption);
    ASSERT_NE(last, 0u);
    EXPECT_EQ(s.boxContents(texts::kConfirmCaption),
              expectedBox(texts::kConfirmCaption, texts::kFinished, {texts::kButtonOk}));
    ASSERT_TRUE(s.answer(last, "Return"));
    EXPECT_EQ(s.waitForExit(), 0);
    EXPECT_EQ(s.files(), (std::vector<std::string>{"my song.mid", "my song.mml", "my song.snd"}));
}

// A source that cannot be converted: its box, then the end, and only what
// the rules leave on disk.
struct FailingRun {
    const char* name;
    const WindowsProgram* program;
    const char* source;
    std::string bytes;
    std::string_view caption;
    std::string_view textStart;        // how the box's text begins
    std::vector<std::string> after;    // the files left, sorted
    const char* keptOutput = nullptr;  // an output that is there before and after, read-only
    const char* partialMml = nullptr;  // toneback's MML text up to the error
    const char* reason = nullptr;      // the system's reason in the box (UTF-8), in the user's language
};

class WineGuiFailure : public WineGui, public ::testing::WithParamInterface<FailingRun> {};

TEST_P(WineGuiFailure, ShowsItsBoxAndLeavesOnlyWhatItShould) {
    const FailingRun& run = GetParam();
    WineSession& s = session();
    s.writeFile(run.source, run.bytes);
    if (run.keptOutput) {
        // Wine shows a file without write permission as read-only.
        s.writeFile(run.keptOutput, "old");
        fs::permissions(s.hostPath(run.keptOutput), fs::perms::owner_read | fs::perms::group_read);
    }
    ASSERT_TRUE(s.start(*run.program));
    ASSERT_TRUE(s.chooseFile(run.program->dialogTitle, s.windowsPath(run.source)));
    const WindowId box = s.waitForTitled(run.caption);
    ASSERT_NE(box, 0u);
    const std::string contents = s.boxContents(run.caption);
    const std::string rule = "---------------------------\n";
    EXPECT_TRUE(contents.starts_with(rule + cp932ToUtf8(run.caption) + "\n" + rule + cp932ToUtf8(run.textStart)))
        << contents;
    EXPECT_TRUE(contents.ends_with(rule + cp932ToUtf8(texts::kButtonOk) + "   \n" + rule)) << contents;
    if (run.reason) {
        EXPECT_NE(contents.find(run.reason), std::string::npos) << contents;
    }
    ASSERT_TRUE(s.answer(box, "Return"));
    EXPECT_NE(s.waitForExit(), std::nullopt);
    EXPECT_EQ(s.files(), run.after);
    if (run.keptOutput) {
        EXPECT_EQ(s.readFile(run.keptOutput), "old");
    }
    if (run.partialMml) {
        EXPECT_EQ(s.readFile(run.partialMml), tonekitOutput("snd2mml", run.source, run.bytes, run.partialMml));
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, WineGuiFailure,
                         ::testing::Values(FailingRun{"MmlError",
                                                      &kTonewrightExe,
                                                      "song.mml",
                                                      "T120 O4 CDE Q\r\n",
                                                      texts::kErrorCaption,
                                                      texts::kMmlIllegalCharacter,
                                                      {"song.mml"}},
                                           FailingRun{
                                               "SndError",
                                               &kTonebackExe,
                                               "song.snd",
                                               readWholeFile(std::string(FUZZ_CORPUS) + "/snd/error_record_code_5"),
                                               texts::kErrorCaption,
                                               texts::kSndBadRecord,
                                               {"song.mml", "song.snd"},
                                               nullptr,
                                               "song.mml"},
                                           FailingRun{"EmptySource",
                                                      &kTonewrightExe,
                                                      "song.mml",
                                                      "",
                                                      texts::kRuntimeCaption,
                                                      texts::kStepEmptySource,
                                                      {"song.mml"}},
                                           FailingRun{"ReadOnlyOutput",
                                                      &kTonewrightExe,
                                                      "song.mml",
                                                      "CDE\r\n",
                                                      texts::kRuntimeCaption,
                                                      texts::kStepCreateOutput,
                                                      {"song.mml", "song.snd"},
                                                      "song.snd",
                                                      nullptr,
                                                      "アクセスが拒否されました。"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tone::gui

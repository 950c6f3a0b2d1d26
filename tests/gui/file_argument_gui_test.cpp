// Both programs started with a file named on the command line, as a file
// manager's "Open with" starts them: no open-file dialog, the named file
// converted, a missing one reported like any source that cannot be opened.

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "common/cp932.h"
#include "common/error.h"
#include "common/texts.h"
#include "main_window_pixels.h"
#include "program_session.h"
#include "system/system_message.h"
#include "tests/support/japanese_locale.h"

namespace tone::gui {
namespace {

using namespace std::literals;

struct NamedSourceCase {
    const char* name;
    ProgramUnderTest program;
    const char* command;  // tonekit's command that makes the same files
    const char* source;
    std::string_view sourceBytes;
    const char* firstOutput;
    const char* midi;
};

void PrintTo(const NamedSourceCase& c, std::ostream* out) { *out << c.name; }

// T120 O2 C4 R8 C1, as MML text and as tonewright's SND file.
constexpr std::string_view kTuneMml = "T120 O2\r\nC4 R8 C1\r\n";
constexpr std::string_view kTuneSnd =
    "\x07\x00\x04\x00\x26\x38\x56\x04\x26\x40\x26\x30\xFF\xFF"
    "\x00\x00\x78\x00\x26\x0A\x56\x6A\x26\x11\xFF\xFF"
    "\x1A"sv;

const NamedSourceCase kCases[] = {
    {"tonewright", kTonewright, "mml2snd", "song.mml", kTuneMml, "song.snd", "song.mid"},
    {"toneback", kToneback, "snd2mml", "song.snd", kTuneSnd, "song.mml", "song.mid"},
};

class NamedSource : public testing::TestWithParam<NamedSourceCase> {
protected:
    ProgramSession session;
};

TEST_P(NamedSource, IsConvertedWithoutTheDialog) {
    const NamedSourceCase& c = GetParam();
    session.writeFile(c.source, c.sourceBytes);
    // A name relative to the folder the program starts in.
    ASSERT_TRUE(session.start(c.program, {}, {c.source})) << "no main window";

    // The first box is the offer to play: no dialog came before it.
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    EXPECT_EQ(session.boxContents(offer),
              expectedBox(texts::kConfirmCaption, texts::kOfferPlayback, {texts::kButtonYes, texts::kButtonNo}));
    const Screenshot shot = session.display().screenshot();
    const FormPixels form(shot);
    for (const Rect& field : {kText4, kText5, kText6})
        EXPECT_TRUE(form.inkColumns({field.left + 1, field.top + 1, field.width - 2, field.height - 2}))
            << "the path is shown";
    EXPECT_TRUE(form.allOf({20, 110, 281, 11}, kDarkBlue)) << "the full fill";

    ASSERT_TRUE(session.answer(offer, "n"));
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.files(), (std::vector<std::string>{"song.mid", "song.mml", "song.snd"}));
    for (const char* output : {c.firstOutput, c.midi})
        EXPECT_EQ(session.readFile(output), tonekitOutput(c.command, c.source, c.sourceBytes, output)) << output;
}

TEST_P(NamedSource, MissingFileIsTheRuntimeErrorOfASourceThatCannotBeOpened) {
    const NamedSourceCase& c = GetParam();
    ASSERT_TRUE(session.start(c.program, {}, {c.source})) << "no main window";

    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    const Error missing = Error::system(RunStep::OpenSource, ENOENT, session.pathOf(c.source));
    EXPECT_EQ(session.boxContents(box),
              expectedBox(texts::kRuntimeCaption, reportText(missing, systemMessage(missing)), {texts::kButtonOk}));
    ASSERT_TRUE(session.answer(box, "Return"));
    EXPECT_EQ(session.waitForExit(), 2);
    EXPECT_TRUE(session.files().empty());
}

// On a Japanese desktop the system's reason under the box's own text is the
// C library's Japanese one.
TEST_P(NamedSource, MissingFileIsReportedWithTheSystemsReasonInTheUsersLanguage) {
    const NamedSourceCase& c = GetParam();
    if (fake::JapaneseLocale::folder().empty()) GTEST_SKIP() << "localedef cannot make ja_JP.UTF-8";
    ASSERT_TRUE(
        session.start(c.program, {{"LANG", "ja_JP.UTF-8"}, {"LOCPATH", fake::JapaneseLocale::folder()}}, {c.source}))
        << "no main window";

    const WindowId box = session.waitForBox();
    ASSERT_NE(box, 0u);
    const Error missing = Error::system(RunStep::OpenSource, ENOENT, session.pathOf(c.source));
    const auto reason = utf8ToCp932("そのようなファイルやディレクトリはありません");
    ASSERT_TRUE(reason);
    EXPECT_EQ(session.boxContents(box),
              expectedBox(texts::kRuntimeCaption, reportText(missing, *reason), {texts::kButtonOk}));
    ASSERT_TRUE(session.answer(box, "Return"));
    EXPECT_EQ(session.waitForExit(), 2);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, NamedSource, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NamedSourceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tone::gui

// The open-file dialog of both programs as a person first meets it: it
// starts with the program's pattern in its name field, and Enter at once
// converts nothing: the dialog stays, as the pattern only says which files
// it lists.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/cp932.h"
#include "common/texts.h"
#include "program_session.h"

namespace tone::gui {
namespace {

struct DialogCase {
    const char* name;
    ProgramUnderTest program;
    std::string_view initialName;  // CP932
    const char* example;           // a source the dialog lists
};

void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.name; }

const DialogCase kCases[] = {
    {"tonewright", kTonewright, texts::kDialogInitialMml, "every_length.mml"},
    {"toneback", kToneback, texts::kDialogInitialSnd, "every_length.snd"},
};

class FileDialog : public testing::TestWithParam<DialogCase> {
protected:
    ProgramSession session;
};

TEST_P(FileDialog, StartsWithThePatternAndEnterAtOnceConvertsNothing) {
    const DialogCase& c = GetParam();
    const std::string source = readWholeFile(std::string(EXAMPLES_FOLDER) + "/" + c.example);
    session.writeFile(c.example, source);
    ASSERT_TRUE(session.start(c.program));
    const WindowId dialog = session.waitForFileDialog();
    ASSERT_NE(dialog, 0u);
    std::this_thread::sleep_for(milliseconds(500));  // until the dialog has its name
    EXPECT_EQ(session.typedName(dialog), cp932ToUtf8(c.initialName));

    session.display().pressKeys(dialog, {"Return"});
    EXPECT_FALSE(session.display().waitUntilUnmapped(dialog, milliseconds(1000))) << "the dialog stays";
    EXPECT_TRUE(session.display().windowsOfClass("tone-message").empty()) << "no box";
    EXPECT_EQ(session.files(), std::vector<std::string>{c.example});
    EXPECT_EQ(session.typedName(dialog), cp932ToUtf8(c.initialName)) << "the pattern is still there";

    // The dialog goes on as ever: a name typed over the pattern converts.
    ASSERT_TRUE(session.retypeFile(session.pathOf(c.example)));
    const WindowId offer = session.waitForBox();
    ASSERT_NE(offer, 0u);
    ASSERT_TRUE(session.answer(offer, "n"));
    EXPECT_EQ(session.waitForExit(), 0);
    EXPECT_EQ(session.files().size(), 3u);
    EXPECT_EQ(session.readFile(c.example), source);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, FileDialog, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tone::gui

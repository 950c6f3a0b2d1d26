// The system's words under a run-time box: the C library's message for the
// errno in the language the environment names for messages, where that
// locale is installed, and English otherwise; CP932, as the box is.

#include <gtest/gtest.h>

#include <clocale>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "common/cp932.h"
#include "common/error.h"
#include "common/system_reason.h"
#include "system/system_message.h"
#include "tests/support/japanese_locale.h"

// The C library keeps, until the process ends, the folder list it builds
// from LOCPATH when it loads a locale; only these tests set LOCPATH.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace tone {
namespace {

// Sets the environment's locale variables for one test and restores them.
class LocaleEnvironment {
public:
    explicit LocaleEnvironment(const std::map<std::string, std::string>& values) {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE", "LOCPATH"}) {
            const char* value = std::getenv(name);
            saved_[name] = value ? std::optional<std::string>(value) : std::nullopt;
            ::unsetenv(name);
        }
        for (const auto& [name, value] : values) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~LocaleEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

struct MessageCase {
    const char* name;
    std::map<std::string, std::string> environment;
    bool japaneseInstalled;  // LOCPATH names the folder with ja_JP.UTF-8
    Error error;
    const char* expected;  // UTF-8
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

const Error kMissing = Error::system(RunStep::OpenSource, ENOENT, "/tmp/song.mml");
const Error kDenied = Error::system(RunStep::CreateOutput, EACCES, "/tmp/song.snd");

const MessageCase kCases[] = {
    {"JapaneseFromLang", {{"LANG", "ja_JP.UTF-8"}}, true, kMissing, "そのようなファイルやディレクトリはありません"},
    {"JapaneseForMessagesAlone", {{"LANG", "C"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, true, kDenied, "許可がありません"},
    {"LcAllOverTheRest", {{"LANG", "ja_JP.UTF-8"}, {"LC_ALL", "C"}}, true, kDenied, "Permission denied"},
    {"EnglishWhereTheLocaleIsNotInstalled", {{"LANG", "ja_JP.UTF-8"}}, false, kMissing, "No such file or directory"},
    {"EnglishInTheCLocale", {{"LANG", "C"}}, false, kMissing, "No such file or directory"},
    {"NoneWithoutAnErrno", {{"LANG", "ja_JP.UTF-8"}}, true, Error::system(RunStep::EmptySource, 0, "/tmp/a.mml"), ""},
    {"NoneForAFaultInTheText", {{"LANG", "ja_JP.UTF-8"}}, true, Error::mml(1, "x", 1, 1), ""},
};

class SystemMessage : public testing::TestWithParam<MessageCase> {};

TEST_P(SystemMessage, IsInTheLanguageOfTheEnvironment) {
    const MessageCase& c = GetParam();
    std::map<std::string, std::string> environment = c.environment;
    if (c.japaneseInstalled) {
        if (fake::JapaneseLocale::folder().empty()) GTEST_SKIP() << "localedef cannot make ja_JP.UTF-8";
        environment["LOCPATH"] = fake::JapaneseLocale::folder();
    }
    const LocaleEnvironment scoped(environment);
    EXPECT_EQ(cp932ToUtf8(systemMessage(c.error)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Environments, SystemMessage, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// tonekit's lines give the system's reason in English even in a process
// whose own locale speaks Japanese, where the box gives it in Japanese.
TEST(SystemReason, StaysEnglishWhateverTheProcessLocale) {
    if (fake::JapaneseLocale::folder().empty()) GTEST_SKIP() << "localedef cannot make ja_JP.UTF-8";
    const LocaleEnvironment scoped({{"LANG", "ja_JP.UTF-8"}, {"LOCPATH", fake::JapaneseLocale::folder()}});
    ASSERT_NE(std::setlocale(LC_ALL, ""), nullptr);
    const std::string line = systemReason(kMissing);
    const std::string box = cp932ToUtf8(systemMessage(kMissing));
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(line, "No such file or directory");
    EXPECT_EQ(box, "そのようなファイルやディレクトリはありません");
    EXPECT_EQ(systemReason(Error::system(RunStep::EmptySource, 0, "/tmp/a.mml")), "");
}

}  // namespace
}  // namespace tone

#pragma once
// A Japanese UTF-8 locale for the tests, as a Japanese desktop has it
// installed: made once per test program with localedef into a folder of its
// own, which LOCPATH names to the C library (the machine's own locales stay
// as they are), and removed when the program ends.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace tone::fake {

class JapaneseLocale {
public:
    // The folder for LOCPATH, or empty where localedef cannot make the
    // locale (the locales package, with its sources, is not installed).
    static const std::string& folder() {
        static const JapaneseLocale locale;
        return locale.folder_;
    }
    static constexpr const char* kName = "ja_JP.UTF-8";

private:
    JapaneseLocale() {
        char made[] = "/tmp/tone-locale-XXXXXX";
        if (::mkdtemp(made) == nullptr) return;
        const std::string folder = made;
        const std::string command = "localedef -i ja_JP -f UTF-8 '" + folder + "/" + kName + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == 0) {
            folder_ = folder;
        } else {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    ~JapaneseLocale() {
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    std::string folder_;
};

}  // namespace tone::fake

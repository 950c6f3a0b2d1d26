#include "platform/fltk/display_start.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace tone::fltk {
namespace {

// Sets an environment variable until the end of the scope.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~EnvironmentOverride() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

void openDisplay() {
    if (fl_display) return;
    {
        // FLTK takes its character type and the input method's name from the
        // environment as it opens the display (and sets its X error handlers
        // then, so the display is opened by FLTK itself). Xlib's own input
        // method is named, so that no input method server is asked for a
        // locale it may not serve. This runs before any other thread exists.
        const EnvironmentOverride plainCharacters("LC_ALL", "C");
        const EnvironmentOverride localInputMethod("XMODIFIERS", "@im=none");
        fl_open_display();
    }
    std::setlocale(LC_CTYPE, "");
}

}  // namespace tone::fltk

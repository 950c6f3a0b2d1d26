#include "platform/fltk/file_dialog.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/cp932.h"
#include "platform/fltk/fltk_main_window.h"

namespace tone::fltk {
namespace {

bool isExistingFile(const char* path) {
    struct stat status{};
    return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

std::string currentFolder() {
    std::string folder(4096, '\0');
    if (::getcwd(folder.data(), folder.size()) == nullptr) return {};
    folder.resize(folder.find('\0'));
    return folder;
}

// The owner takes no input while the chooser is open, and the folder the
// chooser may have moved to is left behind when it closes.
class DialogScope {
public:
    explicit DialogScope(FltkMainWindow& owner) : owner_(owner), folder_(currentFolder()) { owner_.refuseClose(true); }
    ~DialogScope() {
        if (!folder_.empty() && currentFolder() != folder_) (void)::chdir(folder_.c_str());
        owner_.refuseClose(false);
    }
    DialogScope(const DialogScope&) = delete;
    DialogScope& operator=(const DialogScope&) = delete;

    const std::string& folder() const { return folder_; }

private:
    FltkMainWindow& owner_;
    std::string folder_;
};

// One filter: a name, a tab, the pattern. The chooser shows the name with
// the pattern in parentheses after it, as the filter's text already ends:
// so that text loses that ending here and gets it back in the chooser.
std::string chooserFilter(const FileDialogSettings& settings) {
    std::string name = cp932ToUtf8(settings.filterText);
    const std::string pattern(settings.filterPattern);
    const std::string ending = "(" + pattern + ")";
    if (name.size() > ending.size() && name.ends_with(ending)) name.resize(name.size() - ending.size());
    return name + "\t" + pattern;
}

}  // namespace

std::optional<std::string> chooseExistingFile(FltkMainWindow& owner, const FileDialogSettings& settings) {
    const DialogScope scope(owner);
    const std::string title = cp932ToUtf8(settings.title);
    const std::string filter = chooserFilter(settings);
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(title.c_str());
    chooser.filter(filter.c_str());
    chooser.directory(scope.folder().c_str());
    // The pattern stands where a name would be typed; the filter already
    // shows only the files it matches.
    (void)settings.initialName;
    for (;;) {
        if (chooser.show() != 0) return std::nullopt;  // 1: cancelled, -1: failed
        const char* chosen = chooser.filename();
        if (chosen != nullptr && isExistingFile(chosen)) return std::string(chosen);
        // A name that is not an existing file is refused: the dialog opens again.
    }
}

}  // namespace tone::fltk

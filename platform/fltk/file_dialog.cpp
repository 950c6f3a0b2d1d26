#include "platform/fltk/file_dialog.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "common/cp932.h"
#include "platform/fltk/dialog_name.h"

namespace tone::fltk {
namespace {

bool isExistingFile(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISREG(status.st_mode);
}

bool isExistingFolder(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

std::string currentFolder() {
    std::string folder(4096, '\0');
    if (::getcwd(folder.data(), folder.size()) == nullptr) return {};
    folder.resize(folder.find('\0'));
    return folder;
}

// The chooser may move to another folder; the program's folder stays.
class KeepCurrentFolder {
public:
    KeepCurrentFolder() : folder_(currentFolder()) {}
    ~KeepCurrentFolder() {
        if (!folder_.empty() && currentFolder() != folder_) {
            // A folder that has gone meanwhile stays gone: nothing else to do.
            [[maybe_unused]] const int failed = ::chdir(folder_.c_str());
        }
    }
    KeepCurrentFolder(const KeepCurrentFolder&) = delete;
    KeepCurrentFolder& operator=(const KeepCurrentFolder&) = delete;

    const std::string& folder() const { return folder_; }

private:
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

std::optional<std::string> chooseExistingFile(const FileDialogSettings& settings,
                                              const std::function<void(const std::string&)>& refuse) {
    const KeepCurrentFolder scope;
    const std::string title = cp932ToUtf8(settings.title);
    const std::string filter = chooserFilter(settings);
    Fl_Native_File_Chooser chooser(Fl_Native_File_Chooser::BROWSE_FILE);
    chooser.title(title.c_str());
    chooser.filter(filter.c_str());
    chooser.directory(scope.folder().c_str());
    // The dialog starts with the program's pattern in its name field: FLTK's
    // own chooser shows a preset name there, GTK's is given it once it is on
    // the screen.
    const std::string initialName(settings.initialName);
    chooser.preset_file(initialName.c_str());
    std::optional<DialogName> name(std::in_place, initialName);
    for (;;) {
        if (chooser.show() != 0) return std::nullopt;  // 1: cancelled, -1: failed
        const char* chosen = chooser.filename();
        if (chosen != nullptr && isExistingFile(chosen)) return std::string(chosen);
        if (chosen == nullptr || *chosen == '\0') continue;
        const std::string typed(chosen);
        // A pattern accepted all the same (say, with the dialog's button)
        // opens nothing: the dialog comes back in its folder, with the
        // pattern. Any other name that is not an existing file is refused,
        // saying so; the dialog opens again in the folder of the name that
        // was typed, with that name in its location field.
        const bool pattern = isPattern(typed);
        if (!pattern) refuse(typed);
        const std::size_t slash = typed.rfind('/');
        if (slash != std::string::npos) {
            const std::string folder = slash == 0 ? "/" : typed.substr(0, slash);
            if (isExistingFolder(folder.c_str())) chooser.directory(folder.c_str());
        }
        const std::string again = pattern && slash != std::string::npos ? typed.substr(slash + 1) : typed;
        chooser.preset_file(again.c_str());
        name.emplace(again);
    }
}

}  // namespace tone::fltk

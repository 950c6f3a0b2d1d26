#pragma once
// tonekit's arguments as the commands take them: the bytes of the names the
// files are opened by. On Linux they are main's own; on Windows they come
// from the wide command line in UTF-8, and while they live the console shows
// the program's UTF-8 lines as characters.

#include <memory>
#include <string>
#include <vector>

namespace tone::kit {

class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ~ProgramArguments();
    ProgramArguments(const ProgramArguments&) = delete;
    ProgramArguments& operator=(const ProgramArguments&) = delete;

    int count() const { return static_cast<int>(values_.size()) - 1; }
    // argv's form: the program's name first, a null pointer last.
    char** values() { return values_.data(); }

private:
    struct Console;
    std::vector<std::string> strings_;
    std::vector<char*> values_;
    std::unique_ptr<Console> console_;
};

}  // namespace tone::kit

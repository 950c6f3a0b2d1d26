#pragma once
// A command-line program's arguments as its commands take them: the bytes of
// the names the files are opened by, in UTF-8. On Linux they are main's own;
// on Windows they come from the wide command line (main's own are in the
// ANSI code page, which loses characters), file names are kept in UTF-8
// from then on, and while the arguments live the console shows the
// program's UTF-8 lines as characters.

#include <memory>
#include <string>
#include <vector>

namespace tone {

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

}  // namespace tone

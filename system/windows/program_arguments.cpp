#include "system/program_arguments.h"
#include "system/windows/console_text.h"
#include "system/windows/path_wide.h"

namespace tone {

struct ProgramArguments::Console {
    win32::Utf8Console utf8;
};

// main's own arguments are in the ANSI code page, which loses characters:
// the wide command line is read instead. tonekit keeps file names in UTF-8,
// as on Linux and as it prints them, so that every name the command line
// carries opens its file; this is the one place that chooses so, before any
// name is read.
ProgramArguments::ProgramArguments(int argc, char** argv) : console_(std::make_unique<Console>()) {
    usePathEncoding(PathEncoding::utf8);
    strings_.push_back(argc > 0 ? argv[0] : "tonekit");
    for (std::string& argument : win32::commandLineArguments()) strings_.push_back(std::move(argument));
    for (std::string& argument : strings_) values_.push_back(argument.data());
    values_.push_back(nullptr);
}

ProgramArguments::~ProgramArguments() = default;

}  // namespace tone

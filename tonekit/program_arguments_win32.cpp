#include "platform/win32/console_text.h"
#include "tonekit/program_arguments.h"

namespace tone::kit {

struct ProgramArguments::Console {
    win32::Utf8Console utf8;
};

// main's own arguments are in the ANSI code page, which loses characters:
// the wide command line is read instead.
ProgramArguments::ProgramArguments(int argc, char** argv) : console_(std::make_unique<Console>()) {
    strings_.push_back(argc > 0 ? argv[0] : "tonekit");
    for (std::string& argument : win32::commandLineArguments()) strings_.push_back(std::move(argument));
    for (std::string& argument : strings_) values_.push_back(argument.data());
    values_.push_back(nullptr);
}

ProgramArguments::~ProgramArguments() = default;

}  // namespace tone::kit

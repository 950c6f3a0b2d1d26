/*
 * Keeps main's own string pointers and adds the closing null that count() leaves out.
 */
#include "system/program_arguments.h"

namespace tone {

// Complete here, since the unique_ptr's destructor needs a complete type.
struct ProgramArguments::Console {};

ProgramArguments::ProgramArguments(int argc, char** argv) : values_(argv, argv + argc) { values_.push_back(nullptr); }

ProgramArguments::~ProgramArguments() = default;

}  // namespace tone

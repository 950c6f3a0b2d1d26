#pragma once
// A real editor run in batch mode in a test's folder, with the shipped
// editor support (editors/ beside the sources) and the built tonekit first
// on PATH; HOME is the folder, so that no configuration of the user's
// reaches it.

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tone::test {

struct EditorRun {
    int status = -1;  // -1 when it did not exit within a minute
    std::string out;  // standard output and standard error
};

EditorRun runProgram(const fake::TempFolder& folder, std::vector<std::string> arguments);

// Vim in silent Ex mode (`vim -es`) with only the shipped files on
// 'runtimepath' before Vim's own, file types, plugins and syntax on; runs
// `commands` on `file` and quits without saving.
EditorRun runVim(const fake::TempFolder& folder, const std::string& file, const std::vector<std::string>& commands);

// Emacs in batch mode (`emacs -Q --batch`) with tonemml-mode loaded; runs
// `elisp`, whose `princ` goes to `out`.
EditorRun runEmacs(const fake::TempFolder& folder, const std::string& elisp);

}  // namespace tone::test

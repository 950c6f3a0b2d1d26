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
    std::string out;  // standard output
    std::string err;  // standard error
};

EditorRun runProgram(const fake::TempFolder& folder, std::vector<std::string> arguments);

// Vim (or Neovim, `program` "nvim") in silent Ex mode (`-es`) with the
// shipped files on 'runtimepath' before the editor's own, file types,
// plugins and syntax on, and Neovim's language client off unless `before`
// (commands run before the configuration, `--cmd`) sets g:tonemml_lsp;
// runs `commands` on `file` and quits without saving.
EditorRun runVim(const fake::TempFolder& folder, const std::string& file, const std::vector<std::string>& commands,
                 const std::string& program = "vim", const std::vector<std::string>& before = {});

// Emacs in batch mode (`emacs -Q --batch`) with tonemml-mode loaded; runs
// `elisp`, whose `princ` goes to `out`. With the system's packages, the
// site start-up runs as well (`-q`): it makes Debian's ELPA packages, Eglot
// among them, loadable.
enum class SitePackages { Without, With };
EditorRun runEmacs(const fake::TempFolder& folder, const std::string& elisp, SitePackages site = SitePackages::Without);

}  // namespace tone::test

/*
 * Runs an editor as a child process and returns its exit status and output. The Vim and Emacs
 * helpers only build a command line, and both hand it to the common runner, which sets the
 * environment, spawns the child in the test's folder and waits for it. Output passes through two
 * files in that folder, which are read and removed once the child has ended.
 */
#include "editor_run.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <thread>

namespace tone::test {

EditorRun runProgram(const fake::TempFolder& folder, std::vector<std::string> arguments) {
    const std::string outPath = folder.path(".editor-out"), errPath = folder.path(".editor-err");
    const std::string home = "HOME=" + folder.root().string();
    const std::string path = "PATH=" TONEKIT_DIR ":" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "");
    std::vector<std::string> environment = {home, path, "LANG=C.UTF-8", "TERM=dumb"};
    std::vector<char*> envp, argv;
    // These arrays point into the strings of both vectors, so neither vector may change before the
    // spawn; each array ends with a null pointer.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.root().c_str());
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EditorRun run;
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // WNOHANG returns 0 while the child still runs, so this polls every 5 ms. Past the
        // deadline the child is killed, and the blocking wait then reaps it.
        while (::waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // An exit with code 2 gives 2; a child ended by a signal, the SIGKILL above included,
        // gives -1.
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    const fake::Bytes out = fake::readBytes(outPath), err = fake::readBytes(errPath);
    run.out.assign(out.begin(), out.end());
    run.err.assign(err.begin(), err.end());
    std::remove(outPath.c_str());
    std::remove(errPath.c_str());
    return run;
}

EditorRun runVim(const fake::TempFolder& folder, const std::string& file, const std::vector<std::string>& commands,
                 const std::string& program, const std::vector<std::string>& before) {
    // The path is set before file types are turned on, so that the shipped files are found first.
    // get() keeps a value that a --cmd command has already set.
    folder.write(".vimrc-test",
                 "set nocompatible\n"
                 "let &runtimepath = '" EDITORS_DIR
                 "/vim,' . &runtimepath\n"
                 "filetype plugin on\n"
                 "syntax on\n"
                 "let g:tonemml_lsp = get(g:, 'tonemml_lsp', 0)\n");
    std::vector<std::string> arguments = {program, "-Nu", folder.path(".vimrc-test"), "-i", "NONE", "-n", "-es"};
    for (const std::string& command : before) {
        arguments.push_back("--cmd");
        arguments.push_back(command);
    }
    for (const std::string& command : commands) {
        arguments.push_back("-c");
        arguments.push_back(command);
    }
    arguments.insert(arguments.end(), {"-c", "qall!", file});
    return runProgram(folder, arguments);
}

EditorRun runEmacs(const fake::TempFolder& folder, const std::string& elisp, SitePackages site) {
    // Emacs handles these in order: -L makes the mode loadable, -l loads it, and only then does
    // the expression run.
    return runProgram(folder, {"emacs", site == SitePackages::With ? "-q" : "-Q", "--batch", "-L", EDITORS_DIR "/emacs",
                               "-l", "tonemml-mode", "--eval", elisp});
}

}  // namespace tone::test

// The shipped Vim and Emacs support, in the real editors in batch mode: which
// .mml files they take as tunes, and a tune opened, edited and saved stays
// the CP932 text with CR LF line ends that tonewright reads.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_run.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone::test {
namespace {

using fake::TempFolder;

// The Japanese is CP932: うた, which Emacs alone guesses to be in its own
// internal encoding (and once saved with 0x82 turned into 0x81), and ソ
// with a trail byte 0x5C, the byte of '\\'.
const std::string kComment = "; \x82\xA4\x82\xBD";  // うた
const std::string kNormalized = kComment + "\r\nT120 O2 L8\r\nCDEFG\r\n";
// The same tune as another editor saves it: UTF-8, lines ending in LF.
const std::string kUtf8 = "; うた\nT120 O2 L8\nCDEFG\n";
// After the edit: a comment typed as line 2, the last line extended.
const std::string kAddedComment = "; \x83\x5C\x83\x89\x83\x56\x83\x68";  // ソラシド
const std::string kEdited = kComment + "\r\n" + kAddedComment + "\r\nT120 O2 L8\r\nCDEFG AB>C\r\n";
// The SND file of the edited tune: the tempo record, then C D E F G A B C
// as eighths in class 0 (pitch code 0x26 is middle C), each stream ending
// with FF FF; closing the file adds 0x1A.
const fake::Bytes kEditedSnd = {0x07, 0x00, 0x04, 0x00, 0x26, 0x34, 0x28, 0x34, 0x2A, 0x34, 0x2B, 0x34,
                                0x2D, 0x34, 0x2F, 0x34, 0x31, 0x34, 0x32, 0x34, 0xFF, 0xFF, 0x00, 0x00,
                                0x78, 0x00, 0x26, 0x06, 0x28, 0x06, 0x2A, 0x06, 0x2B, 0x06, 0x2D, 0x06,
                                0x2F, 0x06, 0x31, 0x06, 0x32, 0x06, 0xFF, 0xFF, 0x1A};

std::string textOf(const fake::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

enum class Editor { Vim, Neovim, Emacs };

std::string nameOf(Editor editor) {
    switch (editor) {
        case Editor::Vim: return "Vim";
        case Editor::Neovim: return "Neovim";
        case Editor::Emacs: break;
    }
    return "Emacs";
}

// Vim's runtime files serve Neovim too.
bool vimLike(Editor editor) { return editor != Editor::Emacs; }
const char* programOf(Editor editor) { return editor == Editor::Neovim ? "nvim" : "vim"; }

// The file type or major mode each editor gives `file`.
std::string modeOf(Editor editor, const TempFolder& folder, const std::string& file) {
    if (vimLike(editor))
        return runVim(folder, file, {"call writefile([&filetype], '/dev/stdout')"}, programOf(editor)).out;
    return runEmacs(folder, "(progn (find-file \"" + file + "\") (princ major-mode))").out;
}

// Opens `file`, types the comment as line 2 and extends line 3 of the tune
// (the last), and saves: as a user would, in UTF-8.
EditorRun editAndSave(Editor editor, const TempFolder& folder, const std::string& file) {
    if (vimLike(editor))
        return runVim(folder, file, {"call append(1, '; ソラシド')", "call setline(4, getline(4) . ' AB>C')", "write"},
                      programOf(editor));
    return runEmacs(folder, "(progn (find-file \"" + file +
                                "\")"
                                " (goto-char (point-min)) (forward-line 1) (insert \"; ソラシド\\n\")"
                                " (forward-line 1) (end-of-line) (insert \" AB>C\")"
                                " (save-buffer))");
}

class EditorSupport : public ::testing::TestWithParam<Editor> {
protected:
    TempFolder folder_{"editor_support"};
};

// Our tunes, a slip in one included, and a new file are tunes; MathML in
// its three usual openings and other dialects' tunes are not.
TEST_P(EditorSupport, TakesOnlyTheTunesOfTonewrightAmongMmlFiles) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: the file does not exist yet
        bool tune;
    };
    const Case cases[] = {
        {"normalized.mml", kNormalized, true},
        {"utf8.mml", kUtf8, true},
        {"SHOUTED.MML", "t120o2l8c<b>c\r\n", true},
        {"slips.mml", "T120 O2\r\nC\tD \x82\x64 C#+ 4\r\n", true},  // a tab, a full-width Ｅ, stray marks
        {"comments.mml", "; @1 v12 {loop} #TITLE\r\n' <math>?\r\n* x\r\nC\r\n", true},
        {"new.mml", "", true},
        {"declared.mml", "<?xml version=\"1.0\"?>\n<math xmlns=\"http://www.w3.org/1998/Math/MathML\"/>\n", false},
        {"bare.mml", "<math xmlns=\"http://www.w3.org/1998/Math/MathML\"><mi>x</mi></math>\n", false},
        {"prefixed.mml", "<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\"/>\n", false},
        {"headers.mml", "#TITLE Song\n#COMPOSER Me\nA t120 o4 l8 cdefgab\n", false},
        {"instrument.mml", "T120 O4 L8\n@1 C D E\n", false},
        {"volume.mml", "t120 o4 v12 cde\n", false},
        {"loop.mml", "t120 o4 [cde]2 q6 f\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) folder_.write(c.name, c.bytes);
        const std::string mode = modeOf(GetParam(), folder_, c.name);
        const std::string tune = vimLike(GetParam()) ? "tonemml\n" : "tonemml-mode";
        if (c.tune)
            EXPECT_EQ(mode, tune);
        else
            EXPECT_NE(mode, tune);
    }
}

TEST_P(EditorSupport, AnEditedNormalizedTuneStaysCp932WithCrLf) {
    const std::string file = folder_.write("song.mml", kNormalized);
    const EditorRun run = editAndSave(GetParam(), folder_, "song.mml");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(textOf(folder_.read("song.mml")), kEdited);
    const fake::TonekitRun converted = fake::runTonekit(folder_, {"mml2snd", "-q", "song.mml"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(folder_.read("song.snd"), kEditedSnd);
}

// A tune in UTF-8 with LF line ends is saved in the form tonewright reads.
TEST_P(EditorSupport, ATuneInUtf8WithLfIsSavedAsCp932WithCrLf) {
    folder_.write("song.mml", kUtf8);
    const EditorRun run = editAndSave(GetParam(), folder_, "song.mml");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(textOf(folder_.read("song.mml")), kEdited);
}

// toneback's files end with 0x1A, which tonewright does not read as long as
// it is the last byte: it stays so, with no line end added after it (Neovim
// drops it on reading, as an MS-DOS end-of-file mark).
TEST_P(EditorSupport, AClosingEndOfFileMarkStaysTheLastByte) {
    folder_.write("song.mml", kComment + "\r\nT120 O2 L8\r\nCDEFG\r\n\x1A");
    const EditorRun run = editAndSave(GetParam(), folder_, "song.mml");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(textOf(folder_.read("song.mml")), kEdited + (GetParam() == Editor::Neovim ? "" : "\x1A"));
    const fake::TonekitRun converted = fake::runTonekit(folder_, {"mml2snd", "-q", "song.mml"});
    ASSERT_EQ(converted.status, 0) << converted.err;
    EXPECT_EQ(folder_.read("song.snd"), kEditedSnd);
}

// Vim's quickfix list on standard output, an entry a line:
// FILE|LINE|COLUMN|TYPE, the place's parts empty where it has none.
const char* const kWriteQuickfixList =
    "call writefile(map(getqflist(), {_, e -> printf('%s|%s|%s|%s', bufname(e.bufnr),"
    " e.lnum ? e.lnum : '', e.col ? e.col : '', get({'e': 'error', 'w': 'warning', 'n': 'note'},"
    " e.type, e.type))}), '/dev/stdout')";

// What :make (Vim, the compiler plugin) and M-x compile (Emacs) make of
// each kind of line tonekit prints: file, line, column and type, or nothing.
TEST_P(EditorSupport, ReadsThePlaceAndTypeOfEveryKindOfTonekitLine) {
    struct Case {
        const char* line;
        const char* entry;  // file|line|column|type, empty for no entry
    };
    const Case cases[] = {
        {"song.mml:2:4: error: 不正な文字が見つかりました[\\x09] [error 1]", "song.mml|2|4|error"},
        {"song.mml:2:4: note: a tab: tonewright reads only spaces between commands", "song.mml|2|4|note"},
        {"song.mml:1:1: warning: T100: the handheld plays 96, the MIDI file 100 [tempo-row]", "song.mml|1|1|warning"},
        {"tune.snd: error: 不正な文字が見つかりました[0x57] (前: 4, 後: 6) [error 1]", "tune.snd|||error"},
        {"song.mml: warning: the handheld plays 0:01.88, the MIDI file 0:01.80 [play-time]", "song.mml|||warning"},
        {"empty.snd: error: the source is empty (0 bytes)", "empty.snd|||error"},
        {"song.mml: stream 0: 16 of 2049 bytes (0%), stream 1: 16 of 2049 bytes (0%)", ""},
        {"song.mml -> song.snd, song.mid", ""},
        {"song.mml: normalized: line ends to CR LF", ""},
        {"song.mml: round trip proven: SND and MIDI files identical", ""},
    };
    std::string lines, expected;
    for (const Case& c : cases) {
        lines += std::string(c.line) + "\n";
        if (*c.entry) expected += std::string(c.entry) + "\n";
    }
    folder_.write("lines.txt", lines);
    folder_.write("song.mml", kNormalized);
    EditorRun run;
    if (vimLike(GetParam())) {
        run = runVim(folder_, "song.mml",
                     {"let &g:errorformat = &l:errorformat", "cgetfile lines.txt", kWriteQuickfixList},
                     programOf(GetParam()));
    } else {
        run = runEmacs(folder_,
                       "(progn (find-file \"song.mml\")"
                       " (with-current-buffer (get-buffer-create \"*compilation*\")"
                       "  (insert-file-contents \"lines.txt\") (compilation-mode)"
                       "  (compilation--ensure-parse (point-max)) (goto-char (point-min))"
                       "  (while (not (eobp))"
                       "   (let ((m (get-text-property (point) 'compilation-message)))"
                       "    (when m (let ((loc (compilation--message->loc m)))"
                       "     (princ (format \"%s|%s|%s|%s\\n\" (caar (compilation--loc->file-struct loc))"
                       "      (or (compilation--loc->line loc) \"\") (or (compilation--loc->col loc) \"\")"
                       "      (nth (compilation--message->type m) '(note warning error)))))))"
                       "   (forward-line 1))))");
    }
    EXPECT_EQ(run.out, expected) << run.err;
}

// :make in Vim and M-x compile in Emacs run tonekit check on the tune, with
// more files after it, and list what its lines say where they say it.
TEST_P(EditorSupport, MakeAndCompileListTonekitsFaultsAtTheirPlaces) {
    folder_.write("bad.mml", "T120 O2\r\nC D\tE\r\n");
    folder_.write("tempo.mml", "T100 O2 C\r\n");
    folder_.write("bad.snd", std::string(1, '\0'));
    folder_.write("empty.snd", "");
    const std::string more = " tempo.mml bad.snd empty.snd";
    const std::string expected =
        "bad.mml|2|4|error\n"
        "bad.mml|2|4|note\n"
        "tempo.mml|1|1|warning\n"
        "bad.snd|||error\n"
        "empty.snd|||error\n";
    EditorRun run;
    if (vimLike(GetParam())) {
        run = runVim(folder_, "bad.mml", {"silent make" + more, kWriteQuickfixList}, programOf(GetParam()));
    } else {
        run = runEmacs(folder_,
                       "(progn (find-file \"bad.mml\")"
                       " (let ((buffer (compile (concat compile-command \"" +
                           more +
                           "\"))))"
                           "  (while (get-buffer-process buffer) (accept-process-output nil 0.05))"
                           "  (with-current-buffer buffer"
                           "   (compilation--ensure-parse (point-max)) (goto-char (point-min))"
                           "   (while (not (eobp))"
                           "    (let ((m (get-text-property (point) 'compilation-message)))"
                           "     (when (and m (compilation--message->loc m))"
                           "      (let ((loc (compilation--message->loc m)))"
                           "       (princ (format \"%s|%s|%s|%s\\n\" (caar (compilation--loc->file-struct loc))"
                           "        (or (compilation--loc->line loc) \"\") (or (compilation--loc->col loc) \"\")"
                           "        (nth (compilation--message->type m) '(note warning error)))))))"
                           "    (forward-line 1)))))");
    }
    EXPECT_EQ(run.out, expected) << run.err;
}

// The highlighting marks the commands, the lengths that follow them and the
// comment lines, and every stray character tonewright refuses.
TEST_P(EditorSupport, HighlightsCommandsAndStrayCharacters) {
    const std::string tune = "; a comment C D\r\nT120 o2 L8. C#4^8 R16 >X1 V\tC4&\r\n";
    struct Case {
        int line, column;
        const char* kind;
    };
    const Case cases[] = {
        {1, 3, "comment"}, {1, 13, "comment"}, {2, 1, "tempo"},   {2, 6, "octave"},  {2, 9, "default length"},
        {2, 10, "length"}, {2, 11, "length"},  {2, 13, "note"},   {2, 14, "note"},   {2, 15, "length"},
        {2, 16, "length"}, {2, 19, "rest"},    {2, 20, "length"}, {2, 23, "octave"}, {2, 24, "parameter"},
        {2, 27, "stray"},  {2, 28, "stray"},   {2, 29, "note"},   {2, 31, "stray"},
    };
    folder_.write("song.mml", tune);
    std::string places, expected;
    for (const Case& c : cases) {
        places += " " + std::to_string(c.line) + " " + std::to_string(c.column);
        expected += std::string(c.kind) + "\n";
    }
    EditorRun run;
    if (vimLike(GetParam())) {
        run = runVim(folder_, "song.mml",
                     {"let g:places = split('" + places + "')",
                      "let g:kinds = {'tonemmlComment': 'comment', 'tonemmlTempo': 'tempo', 'tonemmlOctave': 'octave',"
                      " 'tonemmlDefaultLength': 'default length', 'tonemmlLength': 'length', 'tonemmlNote': 'note',"
                      " 'tonemmlRest': 'rest', 'tonemmlParameter': 'parameter', 'tonemmlStray': 'stray'}",
                      "call writefile(map(range(0, len(g:places) - 1, 2), {_, i -> get(g:kinds,"
                      " synIDattr(synID(0 + g:places[i], 0 + g:places[i + 1], 1), 'name'), 'none')}), '/dev/stdout')"},
                     programOf(GetParam()));
    } else {
        run =
            runEmacs(folder_,
                     "(progn (find-file \"song.mml\") (font-lock-ensure)"
                     " (let ((places (mapcar #'string-to-number (split-string \"" +
                         places +
                         "\"))))"
                         "  (while places"
                         "   (goto-char (point-min)) (forward-line (1- (car places))) (forward-char (1- (cadr places)))"
                         "   (princ (format \"%s\\n\" (pcase (get-text-property (point) 'face)"
                         "    ('font-lock-comment-face \"comment\") ('font-lock-keyword-face \"tempo\")"
                         "    ('font-lock-preprocessor-face \"octave\") ('font-lock-type-face \"default length\")"
                         "    ('font-lock-constant-face \"length\") ('font-lock-variable-name-face \"note\")"
                         "    ('font-lock-builtin-face (if (memq (char-after) '(?x ?X)) \"parameter\" \"rest\"))"
                         "    ('font-lock-warning-face \"stray\") (_ \"none\"))))"
                         "   (setq places (cddr places)))))");
    }
    EXPECT_EQ(run.out, expected) << run.err;
}

// Opening a tune starts the language server, through ALE in Vim, Neovim's
// own client and Eglot: a stand-in for tonekit records how it was started.
TEST_P(EditorSupport, ATuneStartsTheLanguageServer) {
    const std::string started = folder_.path("started.txt");
    const std::string server = folder_.write("tonekit", "#!/bin/sh\necho \"$@\" >> '" + started + "'\n");
    std::filesystem::permissions(server, std::filesystem::perms::owner_all);
    folder_.write("song.mml", kNormalized);
    EditorRun run;
    switch (GetParam()) {
        case Editor::Vim:
            run = runVim(folder_, "song.mml", {"sleep 500m"}, "vim",
                         {"let g:ale_tonemml_tonekit_executable = '" + server + "'", "packadd ale"});
            break;
        case Editor::Neovim:
            run = runVim(folder_, "song.mml", {"sleep 300m"}, "nvim",
                         {"let g:tonemml_lsp = 1", "let g:tonemml_tonekit_executable = '" + server + "'"});
            break;
        case Editor::Emacs:
            run = runEmacs(folder_,
                           "(progn (require 'eglot) (setq tonemml-tonekit-program \"" + server +
                               "\") (find-file \"song.mml\")"
                               " (ignore-errors (eglot-ensure) (run-hooks 'post-command-hook)))",
                           SitePackages::With);
            break;
    }
    EXPECT_EQ(textOf(fake::readBytes(started)), "lsp\n") << run.err;
}

// Vim and Neovim try CP932 while they read a .mml file only: the user's
// own 'fileencodings' are back for the next file.
TEST(VimFileType, ReadingATuneLeavesTheUsersFileEncodingsAsTheyWere) {
    TempFolder folder("vim_encodings");
    folder.write("song.mml", kNormalized);
    for (const char* program : {"vim", "nvim"}) {
        SCOPED_TRACE(program);
        const EditorRun run = runVim(folder, "song.mml",
                                     {"call writefile([g:before ==# &fileencodings], '/dev/stdout')"}, program,
                                     {"let g:before = &fileencodings"});
        EXPECT_EQ(run.out, "1\n") << run.err;
    }
}

// The major mode byte-compiles without a warning (a free variable, a call
// with the wrong arguments), as Emacs' package tools compile it.
TEST(EmacsMode, ByteCompilesWithoutWarnings) {
    TempFolder folder("emacs_mode");
    std::filesystem::copy_file(EDITORS_DIR "/emacs/tonemml-mode.el", folder.path("tonemml-mode.el"));
    const EditorRun run = runProgram(folder, {"emacs", "-Q", "--batch", "--eval", "(setq byte-compile-error-on-warn t)",
                                              "-f", "batch-byte-compile", "tonemml-mode.el"});
    EXPECT_EQ(run.status, 0) << run.err;
}

// A comment is a whole line: commenting out lines (one of them indented)
// puts the mark at their first byte, and M-; on a line of commands opens a
// comment line above it rather than a comment after the commands.
TEST(EmacsMode, CommentsAreWholeLines) {
    TempFolder folder("emacs_comments");
    folder.write("song.mml", "T120\r\n  C D\r\nE\r\n");
    const EditorRun run = runEmacs(folder,
                                   "(progn (find-file \"song.mml\")"
                                   " (goto-char (point-min)) (forward-line 1)"
                                   " (comment-region (point) (point-max))"
                                   " (goto-char (point-min)) (end-of-line) (comment-dwim nil) (insert \"tempo\")"
                                   " (save-buffer))");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(textOf(folder.read("song.mml")), "; tempo\r\nT120\r\n;   C D\r\n; E\r\n");
    EXPECT_EQ(fake::runTonekit(folder, {"check", "song.mml"}).status, 0);
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorSupport, ::testing::Values(Editor::Vim, Editor::Neovim, Editor::Emacs),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
}  // namespace tone::test

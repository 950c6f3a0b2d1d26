// Every kind of line tonekit prints, as tonekit prints it, read by the
// matchers that editors and build tools use without any support of ours:
// VS Code's $gcc problem matcher (its regular expression, in Node, the
// engine VS Code runs it in), Vim's default 'errorformat' and its
// ":compiler gcc", and Emacs' compilation mode. A line at a place gives its
// file, line, column and type (where the matcher types at all); a line
// about a whole file, and a line of standard output, gives no entry, so
// that nothing jumps to a made-up file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "editor_run.h"
#include "tests/support/smf_bytes.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone::test {
namespace {

// What a line means: at a place (line from 1) or about the whole file
// (line 0); severity empty for a line that is no diagnostic.
struct Meaning {
    std::string file;
    int line = 0;
    int column = 0;
    std::string severity;
};

// A run of tonekit and the meaning of each line it prints, standard error
// first.
struct Case {
    std::vector<std::string> arguments;
    std::vector<Meaning> lines;
};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class DiagnosticMatchers : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("lf.mml", "T120 C\nD\r\n");            // error 1 at the line feed, with a note
        folder_.write("time.mml", "T100 C1C1C1C1\r\n");      // a tempo off the rows, the play time
        folder_.write("my song.mml", "; my tune\nC D\r\n");  // a comment run on over an LF line
        folder_.write("full.mml", std::string(925, 'C') + "\r\n");
        folder_.write("bad.snd", std::string(1, '\0'));
        folder_.write("lowest.mml", "T120 O2 C\r\nO1 D C-\r\n");
        folder_.write("tempo.snd",
                      std::string("\x07\x00\x05\x00\x26\x38\xFF\xFF\x00\x00\x64\x00\x26\x0A\xFF\xFF\x1A", 17));
        // An emoji: its bytes are no CP932 text, so the text is read as UTF-8.
        folder_.write("utf8.mml", "; caf\xF0\x9F\x98\x80 \xE2\x82\xAC\nC\n");
        folder_.write("good.mml", "T120 C D\r\n");
        // MIDI files to import: one too long for a stream, one cut short.
        test::SmfBytes::Track notes;
        for (int i = 0; i < 1100; ++i) notes.note(0, 60, 480);
        folder_.write("long.mid", test::SmfBytes(0, 1, 480).track(notes.end()).bytes);
        folder_.write("broken.mid", "MThd");
    }

    // Runs every case and writes all its lines into lines.txt.
    std::vector<Meaning> printAll() {
        const Case cases[] = {
            {{"check", "-q", "lf.mml"}, {{"lf.mml", 1, 7, "error"}, {"lf.mml", 1, 7, "note"}}},
            {{"check", "time.mml"},
             {{"time.mml", 1, 1, "warning"}, {"time.mml", 0, 0, "warning"}, {"time.mml", 0, 0, ""}}},
            {{"check", "-q", "my song.mml"}, {{"my song.mml", 1, 10, "warning"}}},
            {{"check", "-q", "full.mml"}, {{"full.mml", 0, 0, "warning"}, {"full.mml", 0, 0, "warning"}}},
            {{"check", "bad.snd", "missing.mml", "song.txt"},
             {{"bad.snd", 0, 0, "error"}, {"missing.mml", 0, 0, "error"}, {"song.txt", 0, 0, "error"}}},
            // The round trip: a place in the author's file, and a place in
            // toneback's text, which is no file, named in the message.
            {{"verify", "lowest.mml", "tempo.snd"}, {{"lowest.mml", 2, 6, "error"}, {"tempo.snd", 0, 0, "error"}}},
            {{"verify", "time.mml"}, {{"time.mml", 1, 1, "note"}, {"time.mml", 0, 0, ""}}},
            {{"normalize", "utf8.mml"}, {{"utf8.mml", 1, 6, "note"}, {"utf8.mml", 0, 0, ""}}},
            {{"mml2snd", "good.mml"}, {{"good.mml", 0, 0, ""}}},
            {{"snd2mml", "-f", "good.snd"}, {{"good.snd", 0, 0, ""}}},
            // info's figures, a line each, none of them a place.
            {{"info", "good.mml"}, std::vector<Meaning>(8, {"good.mml", 0, 0, ""})},
            // The import's warning and refusals are about the MIDI file as a
            // whole; its summary and --list are standard output.
            {{"import", "long.mid", "broken.mid", "song.txt"},
             {{"long.mid", 0, 0, "warning"},
              {"broken.mid", 0, 0, "error"},
              {"song.txt", 0, 0, "error"},
              {"long.mid", 0, 0, ""}}},
            {{"import", "--list", "long.mid"}, {{"long.mid", 0, 0, ""}, {"long.mid", 0, 0, ""}}},
        };
        std::vector<Meaning> meanings;
        std::string text;
        for (const Case& c : cases) {
            const fake::TonekitRun run = fake::runTonekit(folder_, c.arguments);
            std::vector<std::string> lines = linesOf(run.err);
            for (const std::string& line : linesOf(run.out)) lines.push_back(line);
            EXPECT_EQ(lines.size(), c.lines.size()) << c.arguments.front() << ":\n" << run.err << run.out;
            if (lines.size() != c.lines.size()) continue;
            for (const std::string& line : lines) text += line + "\n";
            meanings.insert(meanings.end(), c.lines.begin(), c.lines.end());
        }
        folder_.write("lines.txt", text);
        return meanings;
    }

    // What the matcher makes of each line of lines.txt: "FILE|LINE|COL|TYPE"
    // for an entry, an empty line for none.
    std::vector<std::string> entries(const EditorRun& run) {
        EXPECT_EQ(run.status, 0) << run.out;
        return linesOf(textOf("entries.txt"));
    }

    std::string textOf(const std::string& name) {
        const fake::Bytes bytes = folder_.read(name);
        return std::string(bytes.begin(), bytes.end());
    }

    void expectEntries(const std::vector<Meaning>& meanings, const std::vector<std::string>& found,
                       std::string (*expected)(const Meaning&)) {
        const std::vector<std::string> lines = linesOf(textOf("lines.txt"));
        ASSERT_EQ(found.size(), meanings.size());
        for (std::size_t i = 0; i < meanings.size(); ++i) EXPECT_EQ(found[i], expected(meanings[i])) << lines[i];
    }

    fake::TempFolder folder_{"diagnostic_matchers"};
};

std::string place(const Meaning& m) {
    return m.file + "|" + std::to_string(m.line) + "|" + std::to_string(m.column) + "|";
}

bool placed(const Meaning& m) { return m.line > 0 && !m.severity.empty(); }

TEST_F(DiagnosticMatchers, VsCodeGccProblemMatcher) {
    if (std::system("command -v node >/dev/null") != 0) GTEST_SKIP() << "Node is not installed";
    const std::vector<Meaning> meanings = printAll();
    const EditorRun run = runProgram(
        folder_, {"node", "-e",
                  "const fs = require('fs');"
                  "const gcc = /^(.*?):(\\d+):(\\d*):?\\s+(?:fatal\\s+)?(warning|error):\\s+(.*)$/;"
                  "const out = fs.readFileSync('lines.txt', 'utf8').split('\\n').slice(0, -1).map((line) => {"
                  "  const m = gcc.exec(line); return m ? `${m[1]}|${m[2]}|${m[3]}|${m[4]}` : ''; });"
                  "fs.writeFileSync('entries.txt', out.map((e) => e + '\\n').join(''));"});
    // The matcher knows errors and warnings; notes are not its lines.
    expectEntries(meanings, entries(run), [](const Meaning& m) {
        return placed(m) && m.severity != "note" ? place(m) + m.severity : std::string();
    });
}

// Each line gives an entry; only a valid one is a place to jump to.
const std::string kWriteQuickfix =
    "call writefile(map(getqflist(), {_, e -> e.valid ? printf('%s|%d|%d|%s', bufname(e.bufnr), e.lnum, e.col,"
    " e.type) : ''}), 'entries.txt')";

TEST_F(DiagnosticMatchers, VimDefaultErrorformat) {
    const std::vector<Meaning> meanings = printAll();
    const EditorRun run = runProgram(folder_, {"vim", "-Nu", "NONE", "-i", "NONE", "-n", "-es", "-c",
                                               "cgetfile lines.txt", "-c", kWriteQuickfix, "-c", "qall!"});
    // The default format jumps to the place and types nothing.
    expectEntries(meanings, entries(run), [](const Meaning& m) { return placed(m) ? place(m) : std::string(); });
}

TEST_F(DiagnosticMatchers, VimCompilerGcc) {
    const std::vector<Meaning> meanings = printAll();
    const EditorRun run = runProgram(folder_, {"vim", "-Nu", "NONE", "-i", "NONE", "-n", "-es", "-c", "compiler gcc",
                                               "-c", "cgetfile lines.txt", "-c", kWriteQuickfix, "-c", "qall!"});
    // GCC's format types errors and warnings; a note is an untyped entry.
    expectEntries(meanings, entries(run), [](const Meaning& m) {
        if (!placed(m)) return std::string();
        return place(m) + (m.severity == "error" ? "e" : m.severity == "warning" ? "w" : "");
    });
}

TEST_F(DiagnosticMatchers, EmacsCompilationMode) {
    const std::vector<Meaning> meanings = printAll();
    const EditorRun run =
        runProgram(folder_, {"emacs", "-Q", "--batch", "--eval",
                             "(let ((out \"\"))"
                             " (with-current-buffer (get-buffer-create \"*compilation*\")"
                             "  (let ((coding-system-for-read 'utf-8)) (insert-file-contents \"lines.txt\"))"
                             "  (compilation-mode) (compilation--ensure-parse (point-max)) (goto-char (point-min))"
                             "  (while (not (eobp))"
                             "   (let ((m (get-text-property (line-beginning-position) 'compilation-message)))"
                             "    (setq out (concat out"
                             "     (if m (let ((loc (compilation--message->loc m)))"
                             "             (format \"%s|%s|%s|%s\" (caar (compilation--loc->file-struct loc))"
                             "              (or (compilation--loc->line loc) 0) (or (compilation--loc->col loc) 0)"
                             "              (nth (compilation--message->type m) '(note warning error))))"
                             "      \"\") \"\\n\")))"
                             "   (forward-line 1)))"
                             " (let ((coding-system-for-write 'utf-8)) (write-region out nil \"entries.txt\")))"});
    expectEntries(meanings, entries(run),
                  [](const Meaning& m) { return placed(m) ? place(m) + m.severity : std::string(); });
}

}  // namespace
}  // namespace tone::test

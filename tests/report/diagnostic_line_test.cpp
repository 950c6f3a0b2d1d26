/*
 * Builds errors of three kinds (MML, SND and run-time) and compares their text with literals
 * written out in full. The first test covers the line made by diagnosticLine: where the position
 * goes, what follows the message, and how control and half-width bytes appear. The second takes
 * each listed run step through both reportText and diagnosticLine, so the Japanese and English
 * wordings of a step are checked side by side on one Error.
 */
#include "report/diagnostic_line.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <tuple>

#include "common/cp932.h"
#include "common/texts.h"

namespace tone {
namespace {

// Copies both parts into a new string, since two string_views cannot simply be added here. In
// nested calls the inner result is a temporary that lives until the whole expression ends, so the
// outer view of it stays valid.
std::string cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

TEST(DiagnosticLine, OneLineOfUtf8PerError) {
    struct Case {
        // The last two numbers print differently by kind: mml(1, ..., 12, 40) gives ":12:40" after
        // the file name, while snd(10, ..., 12, 8) gives "(前: 12, 後: 8)" after the message.
        Error error;
        // Heads the line for MML and SND errors. A system error carries its own path, which is
        // printed instead.
        const char* source;
        const char* line;
    };
    const Case cases[] = {
        // The report's CR becomes one space.
        {Error::mml(3, cat(texts::kMmlBadOctave, cat("\r", cat(texts::kMmlOctaveLabel, " 7"))), 1, 3), "o7.mml",
         "o7.mml:1:3: error: オクターブ値が不適当です ｵｸﾀｰﾌﾞ: 7 [error 3]"},
        // The offending byte of error 1 as the report shows it.
        {Error::mml(1, cat(texts::kMmlIllegalCharacter, "\t]"), 12, 40), "tab.mml",
         "tab.mml:12:40: error: 不正な文字が見つかりました[\\x09] [error 1]"},
        {Error::mml(1, cat(texts::kMmlIllegalCharacter, "\xB1]"), 2, 1), "kana.mml",
         "kana.mml:2:1: error: 不正な文字が見つかりました[ｱ] [error 1]"},
        {Error::snd(1, cat(texts::kSndBadRecord, "70]"), 4, 4), "bad.snd",
         "bad.snd: error: 不正なファイルです[70] (前: 4, 後: 4) [error 1]"},
        {Error::snd(10, std::string(texts::kBadLength), 12, 8), "x.snd",
         "x.snd: error: 未対応の音長です (前: 12, 後: 8) [error 10]"},
        // A run-time failure names the file concerned, which may be an output.
        {Error::system(RunStep::CreateOutput, EACCES, "out/song.snd"), "song.mml",
         "out/song.snd: error: cannot create the output: Permission denied"},
        {Error::system(RunStep::EmptySource, 0, "empty.mml"), "empty.mml",
         "empty.mml: error: the source is empty (0 bytes)"},
        // A name's control bytes cannot split the line or reach the terminal.
        {Error::mml(3, std::string(texts::kMmlBadOctave), 1, 1), "two\nlines.mml",
         "two\\x0Alines.mml:1:1: error: オクターブ値が不適当です [error 3]"},
        {Error::snd(10, std::string(texts::kBadLength), 1, 2), "\x1B]0;title\x07.snd",
         "\\x1B]0;title\\x07.snd: error: 未対応の音長です (前: 1, 後: 2) [error 10]"},
        {Error::system(RunStep::OpenSource, ENOENT, "cr\rdel\x7F.mml"), "cr\rdel\x7F.mml",
         "cr\\x0Ddel\\x7F.mml: error: cannot open the source: No such file or directory"},
    };
    for (const Case& c : cases) {
        // A failed expectation does not end the loop, so the trace tells which row it belongs to.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(diagnosticLine(c.source, c.error), c.line);
    }
}

// A failed step shows in Japanese in its box and in English in its line.
TEST(DiagnosticLine, EachRunStepNamesItselfInItsBoxAndInItsLine) {
    const std::tuple<RunStep, const char*, const char*> steps[] = {
        {RunStep::OpenSource, "変換ファイルを開けません。", "cannot open the source"},
        {RunStep::ReadSource, "変換ファイルを読み込めません。", "cannot read the source"},
        {RunStep::EmptySource, "変換ファイルの大きさが 0 バイトです。", "the source is empty (0 bytes)"},
        {RunStep::CreateOutput, "出力ファイルを作成できません。", "cannot create the output"},
        {RunStep::WriteOutput, "出力ファイルに書き込めません。", "cannot write the output"},
        {RunStep::RenameOutput, "出力ファイルを保存できません。", "cannot save the output"},
        {RunStep::OutputIsSource, "出力ファイルが変換ファイルと同じです。", "the output would replace the source"},
        {RunStep::SourceNotFile, "変換ファイルが通常のファイルではありません。", "the source is not a regular file"},
        {RunStep::RenderedIsConversionFile, "再生の出力ファイルが変換のファイルと同じです。",
         "the WAV file of the playback (TONE_AUDIO_FILE) would replace this file"},
        {RunStep::OutputOfEarlierSource, "出力ファイルは先の変換ファイルの出力と同じです。",
         "the output was already written for an earlier file of this call"},
        {RunStep::SourceChanged, "変換ファイルが処理中に変更されました。",
         "the file changed while it was being read or rewritten; it was left as it is"},
    };
    for (const auto& [step, box, line] : steps) {
        SCOPED_TRACE(line);
        // With errno 0 no system reason is appended, so both texts can be compared whole.
        const Error error = Error::system(step, 0, "song.mml");
        // The box text is CP932 and the literals are UTF-8, hence the conversion; a CR parts
        // message and file name.
        EXPECT_EQ(cp932ToUtf8(reportText(error)), std::string(box) + "\rsong.mml");
        // "other.mml" differs from the error's path on purpose: the line must begin with
        // "song.mml".
        EXPECT_EQ(diagnosticLine("other.mml", error), std::string("song.mml: error: ") + line);
    }
}

}  // namespace
}  // namespace tone

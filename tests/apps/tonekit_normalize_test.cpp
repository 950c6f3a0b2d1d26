// tonekit normalize: texts saved by other editors turned into the form that
// tonewright reads, converting to the same bytes as the tune in that form.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "common/cp932.h"
#include "common/utf16.h"
#include "common/utf8.h"
#include "shell/exit_status.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tonekit_run.h"

namespace tone {
namespace {

using namespace fake;
using Outcome = TonekitRun;

// The tune as tonewright reads it: CR LF, a comment in CP932.
const std::string kUtf8Tune = "; 歓喜の歌\r\nT120 O3 L8\r\nEEFG GFED\r\nC4.R8 C2\r\n";

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The UTF-8 text (of characters below U+10000) in UTF-16.
std::string utf16(std::string_view utf8, ByteOrder order) {
    std::string out;
    while (!utf8.empty()) {
        const Utf8Character character = decodeUtf8(utf8);
        const auto unit = static_cast<std::uint16_t>(character.code);
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        out += order == ByteOrder::LittleEndian ? std::string{low, high} : std::string{high, low};
        utf8.remove_prefix(character.size);
    }
    return out;
}

class TonekitNormalize : public ::testing::Test {
protected:
    // Converts `name` and returns its SND and MIDI files.
    std::pair<Bytes, Bytes> converted(const std::string& name) {
        EXPECT_EQ(runTonekit(folder_, {"mml2snd", "-q", name}).status, kExitNormal) << name;
        const std::string stem = name.substr(0, name.size() - 4);
        return {readBytes(folder_.path(stem + ".snd")), readBytes(folder_.path(stem + ".mid"))};
    }

    TempFolder folder_{"tonekit_normalize"};
};

TEST_F(TonekitNormalize, EachEditorsFormBecomesTheOneTonewrightReads) {
    const std::string cp932 = *utf8ToCp932(kUtf8Tune);
    folder_.write("original.mml", cp932);
    const auto expected = converted("original.mml");
    struct Case {
        const char* name;
        std::string text;
        const char* changes;
        std::string normalized;
    };
    const Case cases[] = {
        {"lf.mml", replaced(cp932, "\r\n", "\n"), "line ends to CR LF", cp932},
        {"bom.mml", "\xEF\xBB\xBF" + cp932, "byte-order mark removed", cp932},
        {"utf8.mml", "\xEF\xBB\xBF" + replaced(kUtf8Tune, "\r\n", "\n"),
         "line ends to CR LF, byte-order mark removed, UTF-8 to CP932", cp932},
        {"tabs.mml", replaced(cp932, "EEFG ", "\tEEFG\t"), "tabs to spaces",
         replaced(cp932, "EEFG ", "        EEFG    ")},
        // Notepad's "Unicode" and its big-endian twin, with or without a
        // byte-order mark.
        {"utf16le.mml", "\xFF\xFE" + utf16(replaced(kUtf8Tune, "\r\n", "\n"), ByteOrder::LittleEndian),
         "line ends to CR LF, byte-order mark removed, UTF-16 to CP932", cp932},
        {"utf16le-nobom.mml", utf16(replaced(kUtf8Tune, "\r\n", "\n"), ByteOrder::LittleEndian),
         "line ends to CR LF, UTF-16 to CP932", cp932},
        {"utf16be.mml", "\xFE\xFF" + utf16(kUtf8Tune, ByteOrder::BigEndian), "byte-order mark removed, UTF-16 to CP932",
         cp932},
        {"utf16be-nobom.mml", utf16(replaced(kUtf8Tune, "\r\n", "\n"), ByteOrder::BigEndian),
         "line ends to CR LF, UTF-16 to CP932", cp932},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write(c.name, c.text);
        // Before, the text is refused, or (LF alone after a comment line:
        // the comment runs to the end) converts to something else.
        if (runTonekit(folder_, {"mml2snd", "-q", c.name}).status == kExitNormal) {
            EXPECT_NE(converted(c.name), expected);
        }
        const Outcome outcome = runTonekit(folder_, {"normalize", c.name});
        EXPECT_EQ(outcome.status, kExitNormal);
        EXPECT_EQ(outcome.out, std::string(c.name) + ": normalized: " + c.changes + "\n");
        EXPECT_EQ(readBytes(folder_.path(c.name)), bytesOf(c.normalized));
        EXPECT_EQ(converted(c.name), expected);
    }
}

TEST_F(TonekitNormalize, OnlyWhatChangesIsWrittenAndThePermissionsStay) {
    const std::string cp932 = *utf8ToCp932(kUtf8Tune);
    const std::string lf = replaced(cp932, "\r\n", "\n");
    folder_.write("song.mml", lf);
    folder_.write("ready.mml", cp932);
    ::chmod(folder_.path("song.mml").c_str(), 0640);

    const Outcome checked = runTonekit(folder_, {"normalize", "--check", "song.mml", "ready.mml"});
    EXPECT_EQ(checked.status, kExitSourceError);
    EXPECT_EQ(checked.out, "song.mml: would change: line ends to CR LF\nready.mml: already in tonewright's form\n");
    EXPECT_EQ(readBytes(folder_.path("song.mml")), bytesOf(lf));

    EXPECT_EQ(runTonekit(folder_, {"normalize", "--check", "-q", "ready.mml"}).status, kExitNormal);
    const auto before = std::filesystem::last_write_time(folder_.path("ready.mml"));
    const Outcome normalized = runTonekit(folder_, {"normalize", "-q", "song.mml", "ready.mml"});
    EXPECT_EQ(normalized.status, kExitNormal);
    EXPECT_EQ(normalized.out, "");
    EXPECT_EQ(readBytes(folder_.path("song.mml")), bytesOf(cp932));
    EXPECT_EQ(std::filesystem::last_write_time(folder_.path("ready.mml")), before);
    struct stat status {};
    ::stat(folder_.path("song.mml").c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"ready.mml", "song.mml"}));
}

// A CP932 text whose bytes are also well-formed UTF-8 (half-width katakana
// pairs, 0xC2 0xB0 is also a degree sign) stays CP932, as tonewright reads
// it; with a byte-order mark it is UTF-8.
TEST_F(TonekitNormalize, ACp932TextThatIsAlsoUtf8StaysCp932) {
    const std::string katakana = ";\xC2\xB0 \xC2\xB1\nT120 C\n";  // ;ﾂｰ ﾂｱ
    folder_.write("katakana.mml", katakana);
    const Outcome outcome = runTonekit(folder_, {"normalize", "katakana.mml"});
    EXPECT_EQ(outcome.status, kExitNormal);
    EXPECT_EQ(outcome.out, "katakana.mml: normalized: line ends to CR LF\n");
    EXPECT_EQ(readBytes(folder_.path("katakana.mml")), bytesOf(replaced(katakana, "\n", "\r\n")));
}

// A UTF-16 text that cannot become CP932 (a character the code page lacks, a
// surrogate without its pair) is left as it is, never treated as bytes; a
// note says why. A character that shows as a space or as nothing is named
// by its code point alone.
TEST_F(TonekitNormalize, WhatCannotBecomeCp932IsNamedAndUtf16IsLeftAsItIs) {
    struct Case {
        const char* name;
        std::string text;
        std::string note;
    };
    const Case cases[] = {
        {"emoji.mml",
         "\xFF\xFE" + utf16("; ", ByteOrder::LittleEndian) + std::string("\x3D\xD8\x00\xDE", 4) +
             utf16("\r\nC\r\n", ByteOrder::LittleEndian),
         "emoji.mml:1:3: note: '\xF0\x9F\x98\x80' (U+1F600) has no form in the Japanese code page (CP932), so the "
         "text stays in UTF-16\n"},
        {"lone.mml",
         "\xFF\xFE" + utf16("; ", ByteOrder::LittleEndian) + "\x3D\xD8" + utf16("\r\n", ByteOrder::LittleEndian),
         "lone.mml:1:1: note: the text reads as UTF-16 but is not well-formed, so it is left as it is\n"},
        {"nbsp.mml",
         "\xEF\xBB\xBF; a\xC2\xA0"
         "b\r\n",
         "nbsp.mml:1:4: note: U+00A0 has no form in the Japanese code page (CP932), so the text stays in UTF-8\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.write(c.name, c.text);
        const Outcome outcome = runTonekit(folder_, {"normalize", "-q", c.name});
        EXPECT_EQ(outcome.status, kExitNotFullyNormalized);
        EXPECT_EQ(outcome.err, c.note);
        if (c.text.starts_with("\xFF\xFE")) {
            EXPECT_EQ(readBytes(folder_.path(c.name)), bytesOf(c.text));
        }
    }
}

// A read-only file is not replaced, and the line names the file that cannot
// be rewritten, not an output. Root may write to any file: the run is then
// made as the user "nobody", who owns the folder.
TEST_F(TonekitNormalize, AReadOnlyFileIsNamedAsTheFileThatCannotBeRewritten) {
    constexpr uid_t kNobody = 65534;
    const std::string text = "T120 C\n";
    const std::string path = folder_.write("song.mml", text);
    ::chmod(path.c_str(), 0444);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(folder_.root().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    const std::string err = folder_.path("err");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(100);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(errFile, STDERR_FILENO);
        ::execl(TONEKIT_PATH, TONEKIT_PATH, "normalize", path.c_str(), nullptr);
        ::_exit(101);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kExitRuntimeFailure);
    EXPECT_EQ(readBytes(err), bytesOf(path + ": error: cannot rewrite the file: Permission denied\n"));
    EXPECT_EQ(readBytes(path), bytesOf(text));
}

// Normalizing a tune through a symbolic link rewrites the file it names, the
// whole bytes and nothing after them; the link stays a link.
TEST_F(TonekitNormalize, ALinkKeepsPointingAtTheRewrittenFile) {
    const std::string cp932 = *utf8ToCp932(kUtf8Tune);
    std::filesystem::create_directory(folder_.path("tunes"));
    folder_.write("tunes/song.mml", replaced(cp932, "\r\n", "\n"));
    std::filesystem::create_symlink("tunes/song.mml", folder_.path("link.mml"));

    const Outcome normalized = runTonekit(folder_, {"normalize", "link.mml"});
    EXPECT_EQ(normalized.status, kExitNormal);
    EXPECT_EQ(normalized.out, "link.mml: normalized: line ends to CR LF\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder_.path("link.mml")));
    EXPECT_EQ(readBytes(folder_.path("tunes/song.mml")), bytesOf(cp932));
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"link.mml", "tunes"}));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path("tunes")), {}), 1);
}

// A UTF-8 text with a character that CP932 lacks stays UTF-8, but its other
// faults are still repaired; a note names the character, and the status
// (also of --check, also when nothing else would change) says the text is
// not fully in tonewright's form. A text in neither encoding (CP932 bytes
// are not UTF-8) keeps its bytes.
TEST_F(TonekitNormalize, ACharacterWithNoFormInTheCodePageStopsOnlyTheEncoding) {
    // The emoji's bytes are no CP932 text either (0x98 0x80 is no character).
    const std::string text = "\xEF\xBB\xBF; caf\xF0\x9F\x98\x80 au lait\nC\tD E\n";
    const std::string repaired = "; caf\xF0\x9F\x98\x80 au lait\r\nC       D E\r\n";
    const std::string note =
        "song.mml:1:6: note: '\xF0\x9F\x98\x80' (U+1F600) has no form in the Japanese code page (CP932), so the text "
        "stays in UTF-8\n";
    folder_.write("song.mml", text);
    folder_.write("ready.mml", *utf8ToCp932(kUtf8Tune));

    const Outcome checked = runTonekit(folder_, {"normalize", "--check", "song.mml"});
    EXPECT_EQ(checked.status, kExitNotFullyNormalized);
    EXPECT_EQ(checked.out, "song.mml: would change: line ends to CR LF, byte-order mark removed, tabs to spaces\n");
    EXPECT_EQ(checked.err, note);
    EXPECT_EQ(readBytes(folder_.path("song.mml")), bytesOf(text));

    const Outcome outcome = runTonekit(folder_, {"normalize", "song.mml", "ready.mml"});
    EXPECT_EQ(outcome.status, kExitNotFullyNormalized);
    EXPECT_EQ(outcome.out,
              "song.mml: normalized: line ends to CR LF, byte-order mark removed, tabs to spaces\n"
              "ready.mml: already in tonewright's form\n");
    EXPECT_EQ(outcome.err, note);
    EXPECT_EQ(readBytes(folder_.path("song.mml")), bytesOf(repaired));

    const Outcome again = runTonekit(folder_, {"normalize", "--check", "song.mml"});
    EXPECT_EQ(again.status, kExitNotFullyNormalized);
    EXPECT_EQ(again.out, "");
    EXPECT_EQ(again.err, note);
    // A file that cannot be read outweighs one that cannot be fully normalized.
    EXPECT_EQ(runTonekit(folder_, {"normalize", "song.mml", "missing.mml"}).status, kExitRuntimeFailure);
    EXPECT_EQ(folder_.names(), (std::set<std::string>{"ready.mml", "song.mml"}));
    EXPECT_EQ(runTonekit(folder_, {"normalize", "song.txt"}).status, kExitRuntimeFailure);
}

}  // namespace
}  // namespace tone

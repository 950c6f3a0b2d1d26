// The files of a run on Windows: outputs replace a file whole and never one
// marked read-only, folders are cut from the wide path (a CP932 path can hold
// a backslash byte inside a character), and another spelling of the source's
// name is recognised as the source.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp932_wide.h"
#include "output/file_output.h"
#include "shell/batch_outputs.h"
#include "shell/mml_conversion.h"
#include "shell/source_file.h"
#include "system/file_identity.h"
#include "system/file_system.h"
#include "system/source_file.h"
#include "system/system_message.h"

namespace tone {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

class Win32Files : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("win32_" + std::to_string(::GetCurrentProcessId()) + "_" + test->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(root_);
    }

    // The CP932 path of `relative` (UTF-16) in the test's folder.
    std::string path(const std::wstring& relative) const { return wideToCp932((root_ / relative).wstring()); }

    // The file opened as another program may hold it: shared with nobody.
    static HANDLE holdWithoutSharing(const std::string& cp932Path) {
        return ::CreateFileW(cp932ToWide(cp932Path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    static void write(const std::string& cp932Path, const Bytes& bytes) {
        std::ofstream(fs::path(cp932ToWide(cp932Path)), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static Bytes read(const std::string& cp932Path) {
        std::ifstream in(fs::path(cp932ToWide(cp932Path)), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::wstring> names(const std::wstring& folder = {}) const {
        std::vector<std::wstring> found;
        for (const auto& entry : fs::directory_iterator(root_ / folder)) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path root_;
};

const Bytes kOld{'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
const Bytes kNew{0x4D, 0x54, 0x68, 0x64};

TEST_F(Win32Files, AnOutputReplacesTheEarlierFileWholeAndLeavesNoTemporary) {
    const std::string target = path(L"song.mid");
    write(target, kOld);
    ASSERT_TRUE(writeWholeFile(target, kNew));
    EXPECT_EQ(read(target), (Bytes{0x4D, 0x54, 0x68, 0x64, 0x1A}));
    EXPECT_EQ(names(), std::vector<std::wstring>{L"song.mid"});

    const std::string fresh = path(L"new.mid");
    ASSERT_TRUE(writeWholeFile(fresh, kNew));
    EXPECT_EQ(read(fresh), (Bytes{0x4D, 0x54, 0x68, 0x64, 0x1A}));
}

// The temporary file is hidden while it is written, as a dot name is on
// Linux; the output it becomes is not, whether it replaces an earlier file
// or takes a new name.
TEST_F(Win32Files, TheTemporaryIsHiddenAndTheOutputIsNot) {
    const auto hidden = [](const std::string& cp932Path) {
        const DWORD attributes = ::GetFileAttributesW(cp932ToWide(cp932Path).c_str());
        EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES) << cp932Path;
        return (attributes & FILE_ATTRIBUTE_HIDDEN) != 0;
    };
    for (const bool earlier : {false, true}) {
        SCOPED_TRACE(earlier ? "over an earlier file" : "a new file");
        const std::string target = path(L"song.mid");
        if (earlier) write(target, kOld);
        FileSystem& fileSystem = systemFileSystem();
        std::string temporary;
        const int descriptor = fileSystem.createTemporary(target, temporary);
        ASSERT_GE(descriptor, 0);
        EXPECT_TRUE(hidden(temporary));
        ASSERT_EQ(fileSystem.writeAll(descriptor, kNew), 0);
        ASSERT_EQ(fileSystem.close(descriptor), 0);
        ASSERT_EQ(fileSystem.rename(temporary, target), 0);
        EXPECT_FALSE(hidden(target));
        EXPECT_EQ(read(target), kNew);
        EXPECT_EQ(names(), std::vector<std::wstring>{L"song.mid"});
        fs::remove(root_ / L"song.mid");
    }
}

TEST_F(Win32Files, AReadOnlyOutputIsARunTimeErrorAndStaysAsItWas) {
    const std::string target = path(L"song.snd");
    write(target, kOld);
    ASSERT_TRUE(::SetFileAttributesW(cp932ToWide(target).c_str(), FILE_ATTRIBUTE_READONLY));

    const auto written = writeWholeFile(target, kNew);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, Error::Kind::System);
    EXPECT_EQ(written.error().step, RunStep::CreateOutput);
    EXPECT_EQ(written.error().number, EACCES);
    EXPECT_EQ(written.error().path, target);
    EXPECT_EQ(read(target), kOld);
    EXPECT_NE(::GetFileAttributesW(cp932ToWide(target).c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(names(), std::vector<std::wstring>{L"song.snd"});
}

// A source that another program holds without sharing cannot be opened: the
// failure keeps Windows' own code, whose message (a file in use, not a
// denied access) the run-time box shows.
TEST_F(Win32Files, ASourceInUseIsReportedWithWindowsOwnReason) {
    const std::string source = path(L"song.mml");
    write(source, {'C'});
    HANDLE held = holdWithoutSharing(source);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto opened = SourceFile::open(source);
    ::CloseHandle(held);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().step, RunStep::OpenSource);
    EXPECT_EQ(opened.error().number, EACCES);
    EXPECT_EQ(opened.error().systemCode, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
    const std::string inUse = systemMessage(opened.error());
    EXPECT_FALSE(inUse.empty());
    EXPECT_NE(inUse, systemMessage(Error::system(RunStep::OpenSource, EACCES, source)));
}

#ifdef TONEKIT_EXE
// tonekit's lines are in English whatever the user's language (the run's
// Wine speaks Japanese), and give Windows' own reason: a file that another
// process holds without sharing is in use, not a denied access.
TEST_F(Win32Files, TonekitsLineForASourceInUseGivesWindowsOwnReasonInEnglish) {
    const std::string source = path(L"song.mml");
    write(source, {'C'});
    HANDLE held = holdWithoutSharing(source);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const fs::path errors = root_ / L"errors.txt";
    HANDLE errorFile = ::CreateFileW(errors.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(errorFile, INVALID_HANDLE_VALUE);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    start.hStdOutput = errorFile;
    start.hStdError = errorFile;
    std::wstring command = L"\"" + cp932ToWide(TONEKIT_EXE) + L"\" check \"" + cp932ToWide(source) + L"\"";
    PROCESS_INFORMATION process{};
    const bool started =
        ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &process);
    DWORD status = 0;
    if (started) {
        ::WaitForSingleObject(process.hProcess, 60000);
        ::GetExitCodeProcess(process.hProcess, &status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(errorFile);
    ::CloseHandle(held);
    ASSERT_TRUE(started);
    const Bytes written = read(wideToCp932(errors.wstring()));
    std::string line(written.begin(), written.end());
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    EXPECT_EQ(status, 2u);
    // Windows' English words for a sharing violation ("The process cannot
    // access the file because it is being used by another process."; Wine
    // says "Sharing violation."), never the C runtime's EACCES text nor the
    // Japanese of the user's language.
    char inUse[512] = {};
    ASSERT_GT(::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                               ERROR_SHARING_VIOLATION, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), inUse,
                               sizeof inUse, nullptr),
              0u);
    std::string reason(inUse);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    EXPECT_EQ(line, source + ": error: cannot open the source: " + reason);
    EXPECT_EQ(line.find("Permission denied"), std::string::npos) << line;
    EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << line;
}
#endif

TEST_F(Win32Files, AFolderWhoseNameEndsInABackslashByteHoldsItsOutputs) {
    // 表 is 0x95 0x5C in CP932; cut at that byte, the temporary file would
    // land in another folder, or nowhere.
    fs::create_directories(root_ / L"\u8868");
    const std::string target = path(L"\u8868\\\u66F2.snd");  // 表\曲.snd
    ASSERT_NE(target.find("\x95\x5C\\"), std::string::npos);
    ASSERT_TRUE(writeWholeFile(target, kNew));
    EXPECT_EQ(read(target), (Bytes{0x4D, 0x54, 0x68, 0x64, 0x1A}));
    EXPECT_EQ(names(L"\u8868"), std::vector<std::wstring>{L"\u66F2.snd"});
    EXPECT_EQ(names(), std::vector<std::wstring>{L"\u8868"});
}

TEST_F(Win32Files, TheSourceIsRecognisedUnderAnotherSpellingOfItsName) {
    // Windows names are case-blind: the MIDI output TUNE.mid of the source
    // TUNE.MID is the source itself.
    const std::string midiSource = path(L"TUNE.MID");
    write(midiSource, {'C'});
    auto opened = openSource(mmlConversionPaths(midiSource));
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().step, RunStep::OutputIsSource);
    EXPECT_EQ(opened.error().path, path(L"TUNE.mid"));
    EXPECT_EQ(read(midiSource), Bytes{'C'});

    const std::string mmlSource = path(L"SONG.MML");
    write(mmlSource, {'C'});
    EXPECT_TRUE(openSource(mmlConversionPaths(mmlSource)));  // SONG.snd and SONG.mid are other files
}

// Each file has an identity of its own (the C runtime's inode number is 0
// for every file), and one file has one under every spelling of its name.
TEST_F(Win32Files, FilesAreToldApartByTheirIdentity) {
    for (const wchar_t* name : {L"a.snd", L"b.snd", L"c.snd"}) write(path(name), kOld);
    EXPECT_NE(identityOf(path(L"a.snd")), identityOf(path(L"b.snd")));
    ASSERT_TRUE(identityOf(path(L"a.snd")));
    EXPECT_EQ(identityOf(path(L"A.SND")), identityOf(path(L"a.snd")));
    EXPECT_TRUE(sameFile(path(L"A.SND"), path(L"a.snd")));
    EXPECT_FALSE(sameFile(path(L"a.snd"), path(L"c.snd")));
    EXPECT_FALSE(identityOf(path(L"missing.snd")));

    // A batch's new output, then one that existed before the call: the
    // existing one is not taken for the new one.
    BatchOutputs batch;
    ASSERT_TRUE(batch.begin({path(L"new.snd")}));
    write(path(L"new.snd"), kNew);
    batch.end();
    ASSERT_TRUE(batch.begin({path(L"a.snd")}));
    batch.end();
    const auto again = batch.begin({path(L"NEW.snd")});
    ASSERT_FALSE(again);
    EXPECT_EQ(again.error().step, RunStep::OutputOfEarlierSource);
}

TEST_F(Win32Files, RefusesSourcesThatAreNoFiles) {
    fs::create_directories(root_ / L"folder.mml");
    for (const std::string& source : {path(L"folder.mml"), std::string("NUL")}) {
        SCOPED_TRACE(source);
        auto opened = openSource(mmlConversionPaths(source));
        ASSERT_FALSE(opened);
        EXPECT_EQ(opened.error().step, RunStep::SourceNotFile);
        EXPECT_EQ(opened.error().path, source);
    }
}

TEST_F(Win32Files, ConvertsATuneInAJapaneseFolderWithTheLinuxBytes) {
    fs::create_directories(root_ / L"\u8868 \u697D\u8B5C");                           // 表 楽譜, with a space
    const std::string source = path(L"\u8868 \u697D\u8B5C\\\u30C9\u30EC\u30DF.mml");  // ドレミ.mml
    std::ifstream example(fs::path(TONE_EXAMPLES) / "scale.mml", std::ios::binary);
    write(source, Bytes(std::istreambuf_iterator<char>(example), {}));

    const ConversionPaths paths = mmlConversionPaths(source);
    QuietView view;
    ASSERT_TRUE(convertMmlFile(paths, view)) << "the conversion failed";
    std::ifstream expected(fs::path(TONE_EXAMPLES) / "scale.snd", std::ios::binary);
    EXPECT_EQ(read(paths.firstOutput), Bytes(std::istreambuf_iterator<char>(expected), {}));
    EXPECT_EQ(
        names(L"\u8868 \u697D\u8B5C"),
        (std::vector<std::wstring>{L"\u30C9\u30EC\u30DF.mid", L"\u30C9\u30EC\u30DF.mml", L"\u30C9\u30EC\u30DF.snd"}));

    auto size = sourceFileSize(source);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, static_cast<std::int64_t>(fs::file_size(fs::path(cp932ToWide(source)))));
}

}  // namespace
}  // namespace tone

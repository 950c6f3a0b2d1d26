// The Windows installer under Wine, silent as an administrator's script runs
// it: it puts the three programs, the examples, a working copy of the
// examples in the user's Documents, the Start-menu entries and the
// uninstaller in place, the installed tonekit.exe runs, and the uninstaller
// takes away exactly what was installed and leaves the user's files.
// scripts/test-windows.sh runs it with TONE_WINDOWS_BUILD naming the Windows
// build and WINEPREFIX its prefix; without them it is skipped.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/gui/process.h"
#include "tests/gui/program_session.h"

namespace tone::gui {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kExamples{"every_length.mml", "every_length.snd", "ode_to_joy.mml",
                                         "ode_to_joy.snd",   "scale.mml",        "scale.snd"};

// Files of the user's, of each kind a folder of tunes holds: a tune, its SND
// file, a converted MIDI file and a file of another name.
const std::vector<std::string> kUsersFiles{"mysong.mml", "mysong.snd", "scale.mid", "notes.txt"};

// The prefix's one user (Wine names it after the Linux user).
fs::path userProfile(const fs::path& drive) {
    for (const auto& entry : fs::directory_iterator(drive / "users"))
        if (entry.path().filename() != "Public") return entry.path();
    return {};
}

// A .lnk file holds its working folder in UTF-16, ended by a zero.
std::string lnkString(const std::string& ascii) {
    std::string bytes;
    for (char c : ascii) bytes += {c, '\0'};
    return bytes + std::string(2, '\0');
}

void writeUsersFiles(const fs::path& folder) {
    for (const std::string& name : kUsersFiles) std::ofstream(folder / name) << "mine: " << name;
}

void expectUsersFiles(const fs::path& folder) {
    for (const std::string& name : kUsersFiles)
        EXPECT_EQ(readWholeFile((folder / name).string()), "mine: " + name) << folder / name;
}

TEST(WindowsInstaller, InstallsRunsAndUninstallsLeavingTheUsersFiles) {
    const char* build = std::getenv("TONE_WINDOWS_BUILD");
    const char* prefix = std::getenv("WINEPREFIX");
    if (!build || !prefix) GTEST_SKIP() << "TONE_WINDOWS_BUILD and WINEPREFIX name no Windows build and prefix";
    const fs::path setup = fs::path(build) / ("tonewright-" TONE_VERSION_TEXT "-setup.exe");
    ASSERT_TRUE(fs::exists(setup));
    const fs::path drive = fs::path(prefix) / "drive_c";
    const fs::path installed = drive / "tone-installer-test";
    const fs::path profile = userProfile(drive);
    ASSERT_FALSE(profile.empty());
    const fs::path documents = profile / "Documents";
    const fs::path copies = documents / "tonewright examples";
    const fs::path menu = profile / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/tonewright";
    fs::remove_all(installed);
    fs::remove_all(copies);
    const auto environment = environmentWith({});

    // A copy of an example the user has changed since an earlier install.
    fs::create_directories(copies);
    std::ofstream(copies / "scale.mml") << "changed";

    ASSERT_EQ(
        runTool({"wine", setup.string(), "/S", "/D=C:\\tone-installer-test"}, environment, milliseconds(60000)).status,
        0);
    for (const char* file : {"tonewright.exe", "toneback.exe", "tonekit.exe", "uninstall.exe"})
        EXPECT_TRUE(fs::exists(installed / file)) << file;
    for (const std::string& example : kExamples) {
        const std::string shipped = readWholeFile(std::string(EXAMPLES_FOLDER) + "/" + example);
        EXPECT_TRUE(readWholeFile((installed / "examples" / example).string()) == shipped) << example;
        if (example != "scale.mml") {
            EXPECT_TRUE(readWholeFile((copies / example).string()) == shipped)
                << "a copy the user can convert: " << example;
        }
    }
    EXPECT_EQ(readWholeFile((copies / "scale.mml").string()), "changed") << "the user's copy is kept";

    // The shortcuts are the user's and start in the user's own Documents,
    // where the dialog then opens.
    const std::string documentsOnWindows = "C:\\users\\" + profile.filename().string() + "\\Documents";
    for (const char* shortcut : {"tonewright.lnk", "toneback.lnk"}) {
        EXPECT_TRUE(readWholeFile((menu / shortcut).string()).contains(lnkString(documentsOnWindows)))
            << shortcut << " starts in " << documentsOnWindows;
    }
    EXPECT_FALSE(fs::exists(drive / "ProgramData/Microsoft/Windows/Start Menu/Programs/tonewright"))
        << "not in the shared Start menu, whose shortcuts would start in the shared Documents";

    const ToolResult version =
        runTool({"wine", "C:\\tone-installer-test\\tonekit.exe", "--version"}, environment, milliseconds(30000));
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("tonekit " TONE_VERSION_TEXT)) << version.output;

    // Tunes and notes of the user's in every folder the installer wrote to.
    const std::vector<fs::path> folders{installed, installed / "examples", menu, copies};
    for (const fs::path& folder : folders) writeUsersFiles(folder);

    // The uninstaller copies itself away and goes on from there: wait for it.
    EXPECT_EQ(
        runTool({"wine", "C:\\tone-installer-test\\uninstall.exe", "/S"}, environment, milliseconds(60000)).status, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fs::exists(installed / "tonekit.exe") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(200));
    runTool({"wineserver", "-w"}, environment, milliseconds(30000));
    for (const char* file : {"tonewright.exe", "toneback.exe", "tonekit.exe", "uninstall.exe"})
        EXPECT_FALSE(fs::exists(installed / file)) << file;
    for (const std::string& example : kExamples) EXPECT_FALSE(fs::exists(installed / "examples" / example)) << example;
    EXPECT_FALSE(fs::exists(menu / "tonewright.lnk"));
    EXPECT_FALSE(fs::exists(menu / "toneback.lnk"));
    for (const fs::path& folder : folders) expectUsersFiles(folder);
    for (const std::string& example : kExamples) EXPECT_TRUE(fs::exists(copies / example)) << "the user's: " << example;

    fs::remove_all(installed);
    fs::remove_all(copies);
    fs::remove_all(menu);
}

// With nothing of the user's left beside them, the folders go as well.
TEST(WindowsInstaller, UninstallingLeavesNoEmptyFolder) {
    const char* build = std::getenv("TONE_WINDOWS_BUILD");
    const char* prefix = std::getenv("WINEPREFIX");
    if (!build || !prefix) GTEST_SKIP() << "TONE_WINDOWS_BUILD and WINEPREFIX name no Windows build and prefix";
    const fs::path setup = fs::path(build) / ("tonewright-" TONE_VERSION_TEXT "-setup.exe");
    const fs::path drive = fs::path(prefix) / "drive_c";
    const fs::path installed = drive / "tone-installer-empty";
    const fs::path menu = userProfile(drive) / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/tonewright";
    const auto environment = environmentWith({});
    ASSERT_EQ(
        runTool({"wine", setup.string(), "/S", "/D=C:\\tone-installer-empty"}, environment, milliseconds(60000)).status,
        0);
    ASSERT_TRUE(fs::exists(menu));
    EXPECT_EQ(
        runTool({"wine", "C:\\tone-installer-empty\\uninstall.exe", "/S"}, environment, milliseconds(60000)).status, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fs::exists(installed) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(200));
    runTool({"wineserver", "-w"}, environment, milliseconds(30000));
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_FALSE(fs::exists(menu));
    fs::remove_all(userProfile(drive) / "Documents/tonewright examples");
}

}  // namespace
}  // namespace tone::gui

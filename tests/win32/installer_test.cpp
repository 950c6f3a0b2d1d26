// The Windows installer under Wine, silent as an administrator's script runs
// it: it puts the three programs, the examples, the Start-menu entries and
// the uninstaller in place, the installed tonekit.exe runs, and the
// uninstaller takes away what was installed and leaves the user's files.
// scripts/test-windows.sh runs it with TONE_WINDOWS_BUILD naming the Windows
// build and WINEPREFIX its prefix; without them it is skipped.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/gui/process.h"

namespace tone::gui {
namespace {

namespace fs = std::filesystem;

TEST(WindowsInstaller, InstallsRunsAndUninstallsLeavingTheUsersFiles) {
    const char* build = std::getenv("TONE_WINDOWS_BUILD");
    const char* prefix = std::getenv("WINEPREFIX");
    if (!build || !prefix) GTEST_SKIP() << "TONE_WINDOWS_BUILD and WINEPREFIX name no Windows build and prefix";
    const fs::path setup = fs::path(build) / ("tonewright-" TONE_VERSION_TEXT "-setup.exe");
    ASSERT_TRUE(fs::exists(setup));
    const fs::path drive = fs::path(prefix) / "drive_c";
    const fs::path installed = drive / "tone-installer-test";
    fs::remove_all(installed);
    const auto environment = environmentWith({});

    ASSERT_EQ(runTool({"wine", setup.string(), "/S", "/D=C:\\tone-installer-test"}, environment, milliseconds(60000))
                  .status,
              0);
    for (const char* file : {"tonewright.exe", "toneback.exe", "tonekit.exe", "uninstall.exe", "examples/scale.mml",
                             "examples/scale.snd", "examples/ode_to_joy.mml", "examples/every_length.snd"})
        EXPECT_TRUE(fs::exists(installed / file)) << file;
    const fs::path menu = drive / "ProgramData/Microsoft/Windows/Start Menu/Programs/tonewright";
    EXPECT_TRUE(fs::exists(menu / "tonewright.lnk"));
    EXPECT_TRUE(fs::exists(menu / "toneback.lnk"));

    const ToolResult version =
        runTool({"wine", "C:\\tone-installer-test\\tonekit.exe", "--version"}, environment, milliseconds(30000));
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.output.starts_with("tonekit " TONE_VERSION_TEXT)) << version.output;

    // A tune the user converted among the examples stays.
    std::ofstream(installed / "examples/scale.mid") << "mine";
    // The uninstaller copies itself away and goes on from there: wait for it.
    EXPECT_EQ(runTool({"wine", "C:\\tone-installer-test\\uninstall.exe", "/S"}, environment, milliseconds(60000)).status,
              0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (fs::exists(installed / "tonekit.exe") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(milliseconds(200));
    runTool({"wineserver", "-w"}, environment, milliseconds(30000));
    for (const char* file : {"tonewright.exe", "toneback.exe", "tonekit.exe", "uninstall.exe", "examples/scale.mml"})
        EXPECT_FALSE(fs::exists(installed / file)) << file;
    EXPECT_FALSE(fs::exists(menu));
    EXPECT_TRUE(fs::exists(installed / "examples/scale.mid"));
    fs::remove_all(installed);
}

}  // namespace
}  // namespace tone::gui

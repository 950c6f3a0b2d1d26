// Measures, on a headless display, how long tonewright takes from its start
// until its window is on the screen and painted, and from the "Yes" of the
// completion box (read for half a second) until the first sound reaches the
// WAV file. Prints the figures; it checks nothing (the timings depend on
// the machine).
//
//     gui_timings [RUNS]

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "main_window_pixels.h"
#include "program_session.h"

namespace tone::gui {
namespace {

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Start until the caption label's white ground is on the screen.
double timeToWindow(XDisplay& display, const std::string& folder) {
    Display* x = XOpenDisplay(display.name().c_str());
    const int probeX = kFormLeft + kText1.left + kText1.width - 2;
    const int probeY = kFormTop + kText1.bottom();
    const auto start = Clock::now();
    Process program({TONEWRIGHT_PROGRAM}, display.environment(), folder);
    double elapsed = -1;
    while (millisecondsSince(start) < 5000) {
        XImage* image = XGetImage(x, DefaultRootWindow(x), probeX, probeY, 1, 1, AllPlanes, ZPixmap);
        const unsigned long pixel = image ? XGetPixel(image, 0, 0) : 0;
        if (image) XDestroyImage(image);
        if ((pixel & 0xFFFFFF) == 0xFFFFFF) {
            elapsed = millisecondsSince(start);
            break;
        }
    }
    XCloseDisplay(x);
    program.stop();
    return elapsed;
}

bool hasSound(const std::filesystem::path& wav) {
    std::ifstream file(wav, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    constexpr std::size_t kHeader = 44;
    return bytes.size() > kHeader && std::any_of(bytes.begin() + kHeader, bytes.end(), [](char b) { return b != 0; });
}

// The WAV file has no name until the whole tune is written: the first sound
// is looked for in the files of the session's folder that the program has
// open (those without a name too), then under the WAV file's own name.
bool renderedSound(pid_t program, const std::filesystem::path& folder, const std::string& wavName) {
    std::error_code error;
    const std::string prefix = folder.string() + "/";
    for (const auto& entry : std::filesystem::directory_iterator("/proc/" + std::to_string(program) + "/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.starts_with(prefix) && hasSound(entry.path())) return true;
    }
    return hasSound(folder / wavName);
}

// How long the completion box is read before Yes is pressed: a quick reader.
constexpr auto kReadingTime = std::chrono::milliseconds(500);

// The key press of "Yes" until a sample that is not silence has been written.
double timeToSound() {
    ProgramSession session;
    const std::string wav = session.pathOf("played.wav");
    session.writeFile("song.mml", "T120 O3 L8\r\nCDEFGAB>C4\r\n");
    if (!session.start(kTonewright, {{"TONE_AUDIO_DRIVER", "file"}, {"TONE_AUDIO_FILE", wav}})) return -1;
    if (!session.chooseFile(session.pathOf("song.mml"))) return -1;
    const WindowId offer = session.waitForBox();
    if (offer == 0) return -1;
    runTool({"xdotool", "windowfocus", "--sync", std::to_string(offer)}, session.display().environment());
    // A person reads the question before answering it; the player gets
    // ready meanwhile.
    std::this_thread::sleep_for(kReadingTime);
    const auto start = Clock::now();
    runTool({"xdotool", "key", "y"}, session.display().environment());
    while (millisecondsSince(start) < 5000) {
        if (renderedSound(session.pid(), session.folder(), "played.wav")) return millisecondsSince(start);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return -1;
}

void print(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.1f ms, best %.1f ms, worst %.1f ms (%zu runs)\n", what, times[times.size() / 2],
                times.front(), times.back(), times.size());
}

}  // namespace
}  // namespace tone::gui

int main(int argc, char** argv) {
    using namespace tone::gui;
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::vector<double> window;
    {
        XDisplay display;
        char folder[] = "/tmp/tone-gui-time-XXXXXX";
        if (::mkdtemp(folder) == nullptr) return 1;
        for (int i = 0; i < runs; ++i) window.push_back(timeToWindow(display, folder));
        std::filesystem::remove_all(folder);
    }
    print("start to window shown", window);
    std::vector<double> sound;
    for (int i = 0; i < runs; ++i) sound.push_back(timeToSound());
    print("\"Yes\" to first sound (into a WAV file)", sound);
}

/*
 * Starts an Xvfb server for one test and works on it from outside the program under test. The
 * constructor must learn the display number before anything else can run, since it becomes name_,
 * which the Xlib queries and the tools both use. Questions about a window go over a short-lived
 * Connection; finding windows, pressing keys and taking the picture go through xdotool and import,
 * run with environment() so that they reach this display. Waiting is done by asking again until a
 * deadline. The destructor ends the processes and then removes the home folder.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tone::gui {
namespace {

// Xvfb writes the number of the display it found free, once it accepts clients.
std::string readDisplayNumber(int fd, milliseconds timeout) {
    std::string number;
    const auto deadline = Clock::now() + timeout;
    // The bytes "9", "9" and a newline give "99", which the constructor turns into ":99". Each
    // poll lasts at most 50 ms, so the deadline is looked at often even when nothing arrives.
    while (Clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0) continue;
        char c = 0;
        // End of file or a read error before the newline leaves the loop for the throw below, so a
        // number cut short is not returned.
        if (::read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    throw std::runtime_error("Xvfb did not start");
}

// A window may go away between finding it and asking about it; Xlib's
// default handler would end the test for that.
int ignoreError(Display*, XErrorEvent*) { return 0; }

// Owns one Xlib connection and closes it when it goes, so it cannot be copied. The error handler
// it sets holds for the whole process and stays after the connection is closed.
class Connection {
public:
    explicit Connection(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
        if (display_ == nullptr) throw std::runtime_error("cannot open display " + name);
        XSetErrorHandler(ignoreError);
    }
    ~Connection() { XCloseDisplay(display_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }
    // False makes the server create an atom that does not exist yet, so asking for a property
    // nobody has set simply finds nothing.
    Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

private:
    Display* display_;
};

// Reads a property whatever its type and gives its bytes as they are, without checking that they
// are UTF-8. A missing property, or one whose items are not 8 bits wide, gives an empty string.
std::string utf8Property(const Connection& x, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string value;
    // The length is counted in 32-bit units, so LONG_MAX / 4 asks for the whole property in one
    // call.
    if (XGetWindowProperty(x.get(), window, property, 0, LONG_MAX / 4, False, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        if (format == 8) value.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    return value;
}

}  // namespace

Rgb Screenshot::at(int x, int y) const {
    // Pixels lie row by row: with a width of 1024, the pixel at x 2, y 1 starts at (1 * 1024 + 2)
    // * 3 = 3078. Past the end of the data at() throws, but an x of width or more reads from a
    // later row, so x must stay below width.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb.at(i), rgb.at(i + 1), rgb.at(i + 2)};
}

XDisplay::XDisplay() {
    int fds[2];
    // Both ends are closed on exec, so the server does not inherit the read end; the next line
    // lifts that for the write end alone.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    ::fcntl(fds[1], F_SETFD, 0);  // Xvfb writes the display number into it
    const std::string screen = std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    server_ =
        std::make_unique<Process>(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                                           screen, "-nolisten", "tcp", "-noreset"},
                                  // It tells of every display number it finds taken.
                                  environmentWith({}), std::string{}, fds[1], Diagnostics::Discarded);
    ::close(fds[1]);
    // This process's write end is closed by now, so if Xvfb dies its copy was the last one: the
    // read sees end of file and fails at once, without waiting out the ten seconds.
    try {
        name_ = ":" + readDisplayNumber(fds[0], milliseconds(10000));
    } catch (...) {
        ::close(fds[0]);
        throw;
    }
    ::close(fds[0]);
    // mkdtemp writes the name it chose over the X's, so this has to be a writable array.
    char folder[] = "/tmp/tone-gui-home-XXXXXX";
    if (::mkdtemp(folder) == nullptr) throw std::runtime_error("mkdtemp");
    home_ = folder;
    std::filesystem::create_directories(home_ + "/.local/share");
}

XDisplay::~XDisplay() {
    // The window manager is a client of the server, so it is stopped first. It exists only if
    // startWindowManager was called.
    if (windowManager_) windowManager_->stop();
    server_->stop();
    std::error_code ignored;
    std::filesystem::remove_all(home_, ignored);
}

std::vector<std::string> XDisplay::environment(std::map<std::string, std::string> changes) const {
    // These are set after the caller's changes and win over them: a DISPLAY or HOME passed in
    // `changes` has no effect.
    changes["DISPLAY"] = name_;
    // The file chooser keeps its list of recent files in the home folder.
    changes["HOME"] = home_;
    changes["XDG_DATA_HOME"] = home_ + "/.local/share";
    changes["NO_AT_BRIDGE"] = "1";
    return environmentWith(changes);
}

// The class goes into an anchored pattern, so "Foo" does not find "Foobar"; characters special to
// regular expressions keep their meaning in it.
std::vector<WindowId> XDisplay::windowsOfClass(const std::string& windowClass) const {
    const ToolResult found =
        runTool({"xdotool", "search", "--onlyvisible", "--class", "^" + windowClass + "$"}, environment());
    // A pop-up of a window (the file chooser's completion list, a menu)
    // shares its class but takes no keyboard: it is not one of the windows
    // a person works with.
    const Connection x(name_);
    std::vector<WindowId> windows;
    std::istringstream lines(found.output);
    for (WindowId id = 0; lines >> id;) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x.get(), id, &attributes) && attributes.override_redirect) continue;
        windows.push_back(id);
    }
    return windows;
}

WindowId XDisplay::waitForWindow(const std::string& windowClass, const std::vector<WindowId>& known,
                                 milliseconds timeout) const {
    const auto deadline = Clock::now() + timeout;
    // The windows are looked up at least once, even with a timeout of zero. 0 can stand for "none"
    // because no X window has that number.
    do {
        for (WindowId window : windowsOfClass(windowClass)) {
            if (std::find(known.begin(), known.end(), window) == known.end()) return window;
        }
        std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < deadline);
    return 0;
}

bool XDisplay::waitUntilUnmapped(WindowId window, milliseconds timeout) const {
    const Connection x(name_);
    const auto deadline = Clock::now() + timeout;
    do {
        // A window that is mapped inside an unmapped parent is not viewable either, and counts as
        // gone.
        XWindowAttributes attributes{};
        // A destroyed window fails the query: it is gone as well.
        if (!XGetWindowAttributes(x.get(), window, &attributes) || attributes.map_state != IsViewable) return true;
        std::this_thread::sleep_for(milliseconds(20));
    } while (Clock::now() < deadline);
    return false;
}

std::string XDisplay::title(WindowId window) const {
    const Connection x(name_);
    return utf8Property(x, window, x.atom("_NET_WM_NAME"));
}

std::string XDisplay::textProperty(WindowId window, const char* property) const {
    const Connection x(name_);
    return utf8Property(x, window, x.atom(property));
}

std::vector<std::uint32_t> XDisplay::icons(WindowId window) const {
    const Connection x(name_);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::uint32_t> values;
    if (XGetWindowProperty(x.get(), window, x.atom("_NET_WM_ICON"), 0, LONG_MAX / 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr) {
        // Xlib hands 32-bit items over as longs.
        if (format == 32) {
            // A long is 64 bits wide on 64-bit Linux, so the items must be read as longs and
            // narrowed one by one; read as 32-bit values, every second one would be padding.
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

std::pair<int, int> XDisplay::origin(WindowId window) const {
    const Connection x(name_);
    int left = 0, top = 0;
    Window child = 0;
    // Translating the window's own corner to the root also works when a window manager has put the
    // window inside a frame, where its own x and y count from the frame.
    XTranslateCoordinates(x.get(), window, DefaultRootWindow(x.get()), 0, 0, &left, &top, &child);
    return {left, top};
}

void XDisplay::pressKeys(WindowId window, const std::vector<std::string>& keys) const {
    // Focus and keys go in one xdotool run, and --sync holds the keys back until the window has
    // the focus.
    std::vector<std::string> command{"xdotool", "windowfocus",     "--sync", std::to_string(window),
                                     "key",     "--clearmodifiers"};
    command.insert(command.end(), keys.begin(), keys.end());
    runTool(command, environment());
}

void XDisplay::typeText(WindowId window, const std::string& text) const {
    runTool({"xdotool", "windowfocus", "--sync", std::to_string(window), "type", "--delay", "8", text}, environment());
}

void XDisplay::paintOverAndExpose(WindowId window) const {
    const Connection x(name_);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x.get(), window, &attributes)) return;
    GC gc = XCreateGC(x.get(), window, 0, nullptr);
    XSetForeground(x.get(), gc, BlackPixel(x.get(), DefaultScreen(x.get())));
    XFillRectangle(x.get(), window, gc, 0, 0, static_cast<unsigned>(attributes.width),
                   static_cast<unsigned>(attributes.height));
    XFreeGC(x.get(), gc);
    // A width and height of 0 reach to the window's far edges, and True asks for the Expose events
    // that make the program draw.
    XClearArea(x.get(), window, 0, 0, 0, 0, True);
    // Waits until the server has carried this out; the program's own drawing may still be to come.
    XSync(x.get(), False);
}

void XDisplay::requestClose(WindowId window) const {
    const Connection x(name_);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = x.atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(x.atom("WM_DELETE_WINDOW"));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask the event goes to the client that created the window, which may answer as
    // it likes, for instance with a box; the window need not be gone when this returns.
    XSendEvent(x.get(), window, False, NoEventMask, &event);
    XSync(x.get(), False);
}

std::string XDisplay::legacyName(WindowId window) const {
    const Connection x(name_);
    XTextProperty property{};
    if (!XGetWMName(x.get(), window, &property) || property.value == nullptr) return {};
    std::string name;
    char** list = nullptr;
    int count = 0;
    const bool readable = property.encoding == x.atom("COMPOUND_TEXT") || property.encoding == XA_STRING;
    // Success is 0, while a positive result counts characters that could not be converted, so a
    // name that is only partly readable comes back empty.
    if (readable && Xutf8TextPropertyToTextList(x.get(), &property, &list, &count) == Success && count > 0)
        name = list[0];
    if (list != nullptr) XFreeStringList(list);
    XFree(property.value);
    return name;
}

std::vector<std::string> XDisplay::atomNames(WindowId window, const char* property) const {
    const Connection x(name_);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<std::string> names;
    // Reads at most 64 atoms. A property of another type than ATOM yields no items, and so no
    // names.
    if (XGetWindowProperty(x.get(), window, x.atom(property), 0, 64, False, XA_ATOM, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            char* atomName = XGetAtomName(x.get(), atoms[i]);
            if (atomName != nullptr) names.emplace_back(atomName);
            XFree(atomName);
        }
        XFree(data);
    }
    return names;
}

WindowId XDisplay::transientFor(WindowId window) const {
    const Connection x(name_);
    Window owner = 0;
    return XGetTransientForHint(x.get(), window, &owner) ? owner : 0;
}

bool XDisplay::startWindowManager() {
    // Kept in the member even when the wait below fails, so the destructor still stops it.
    windowManager_ = std::make_unique<Process>(std::vector<std::string>{"openbox", "--sm-disable"}, environment(),
                                               std::string{}, -1, Diagnostics::Discarded);
    // It names its theme on the root window once it has loaded it, and
    // frames windows from then on (it takes the screen before that).
    const auto deadline = Clock::now() + milliseconds(20000);
    while (Clock::now() < deadline) {
        {
            const Connection x(name_);
            Atom type = 0;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char* data = nullptr;
            // Only the presence of the property matters, so its type is left open and its value is
            // freed unread.
            const bool found = XGetWindowProperty(x.get(), DefaultRootWindow(x.get()), x.atom("_OB_THEME"), 0, 64,
                                                  False, AnyPropertyType, &type, &format, &count, &after,
                                                  &data) == Success &&
                               count > 0;
            if (data != nullptr) XFree(data);
            if (found) return true;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
    return false;
}

Screenshot XDisplay::screenshot() const {
    const ToolResult shot = runTool({"import", "-window", "root", "-depth", "8", "rgb:-"}, environment());
    Screenshot image{kScreenWidth, kScreenHeight, {}};
    image.rgb.assign(shot.output.begin(), shot.output.end());
    // The picture is bare RGB without a header, so a full one has exactly 1024 * 768 * 3 = 2359296
    // bytes. A tool that failed or wrote too little is caught here.
    if (image.rgb.size() != static_cast<std::size_t>(kScreenWidth * kScreenHeight * 3))
        throw std::runtime_error("screenshot failed");
    return image;
}

std::string XDisplay::clipboard() const {
    const Connection x(name_);
    // The clipboard's owner delivers the text as a property on a window of the asker, so one is
    // made for that; it is never mapped and does not show in screenshots.
    const Window requestor = XCreateSimpleWindow(x.get(), DefaultRootWindow(x.get()), 0, 0, 1, 1, 0, 0, 0);
    const Atom target = x.atom("TONE_TEST_CLIPBOARD");
    XConvertSelection(x.get(), x.atom("CLIPBOARD"), x.atom("UTF8_STRING"), target, requestor, CurrentTime);
    XFlush(x.get());
    std::string text;
    const auto deadline = Clock::now() + milliseconds(3000);
    while (Clock::now() < deadline) {
        // XNextEvent would block for good if the owner never answered, so it is called only when
        // an event is waiting.
        if (XPending(x.get()) == 0) {
            std::this_thread::sleep_for(milliseconds(10));
            continue;
        }
        XEvent event;
        XNextEvent(x.get(), &event);
        if (event.type != SelectionNotify) continue;
        // None means that nobody owns the clipboard or that the owner has no UTF-8 text to give.
        // The text then stays empty, as it does after three seconds without an answer.
        if (event.xselection.property != None) text = utf8Property(x, requestor, target);
        break;
    }
    XDestroyWindow(x.get(), requestor);
    return text;
}

}  // namespace tone::gui

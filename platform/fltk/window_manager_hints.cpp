#include "platform/fltk/window_manager_hints.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tone::fltk {

namespace {

// The Motif hints' fields, as window managers read them (MwmUtil.h).
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFunctionMove = 1L << 2;
constexpr long kMwmFunctionClose = 1L << 5;
constexpr long kMwmDecorationBorder = 1L << 1;
constexpr long kMwmDecorationTitle = 1L << 3;
constexpr long kMwmDecorationMenu = 1L << 4;

}  // namespace

void setLegacyNames(Fl_Window& window) {
    const char* label = window.label();
    if (label == nullptr || !window.shown()) return;
    char* list[] = {const_cast<char*>(label)};
    XTextProperty property{};
    // Only negative results are errors; a positive one counts unconvertible characters and still
    // leaves a property to set.
    if (Xutf8TextListToTextProperty(fl_display, list, 1, XCompoundTextStyle, &property) < Success) return;
    XSetWMName(fl_display, fl_xid(&window), &property);
    XSetWMIconName(fl_display, fl_xid(&window), &property);
    XFree(property.value);
}

void showAsDialog(Fl_Window& box) {
    // FLTK creates the window and maps it in one step, with the hints of a
    // normal window, and a window manager reads a window's type and Motif
    // hints once, when the map reaches it. FLTK leaves the map in the
    // connection's buffer; the hints follow it there and go to the server
    // with it, so that the server has them before the window manager can
    // ask. (The atoms are looked up first: a lookup is a round trip, which
    // would send the map alone. No server grab: an input method would wait
    // on it.)
    fl_open_display();
    const Atom windowType = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(fl_display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    const Atom motifHints = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    box.show();
    const Window window = fl_xid(&box);
    XChangeProperty(fl_display, window, windowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    const long motif[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFunctionMove | kMwmFunctionClose,
                           kMwmDecorationBorder | kMwmDecorationTitle | kMwmDecorationMenu, 0, 0};
    XChangeProperty(fl_display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    XFlush(fl_display);
    setLegacyNames(box);
}

}  // namespace tone::fltk

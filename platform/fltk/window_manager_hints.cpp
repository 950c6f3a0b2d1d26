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

void setAtomProperty(Window window, const char* property, const char* value) {
    const Atom atom = XInternAtom(fl_display, value, False);
    XChangeProperty(fl_display, window, XInternAtom(fl_display, property, False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&atom), 1);
}

}  // namespace

void setLegacyNames(Fl_Window& window) {
    const char* label = window.label();
    if (label == nullptr || !window.shown()) return;
    char* list[] = {const_cast<char*>(label)};
    XTextProperty property{};
    if (Xutf8TextListToTextProperty(fl_display, list, 1, XCompoundTextStyle, &property) < Success) return;
    XSetWMName(fl_display, fl_xid(&window), &property);
    XSetWMIconName(fl_display, fl_xid(&window), &property);
    XFree(property.value);
}

void showAsDialog(Fl_Window& box) {
    // FLTK creates the window and maps it in one step, with the hints of a
    // normal window, and a window manager reads a window's type and Motif
    // hints once, when the map reaches it: the server is held while the box
    // is made and given its hints, so that the window manager's first look
    // finds them. Nothing in between waits on another client.
    fl_open_display();
    XGrabServer(fl_display);
    box.show();
    const Window window = fl_xid(&box);
    setAtomProperty(window, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DIALOG");
    const long motif[5] = {kMwmHintsFunctions | kMwmHintsDecorations, kMwmFunctionMove | kMwmFunctionClose,
                           kMwmDecorationBorder | kMwmDecorationTitle | kMwmDecorationMenu, 0, 0};
    const Atom motifHints = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
    XChangeProperty(fl_display, window, motifHints, motifHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    setLegacyNames(box);
    XUngrabServer(fl_display);
    XFlush(fl_display);
}

}  // namespace tone::fltk

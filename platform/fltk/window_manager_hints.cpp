/*
 * Converts the UTF-8 label of a shown window to compound text and sets both legacy names from that
 * one property.
 */
#include "platform/fltk/window_manager_hints.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tone::fltk {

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

}  // namespace tone::fltk

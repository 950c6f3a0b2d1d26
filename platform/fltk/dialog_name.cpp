#include "platform/fltk/dialog_name.h"

#include <dlfcn.h>

#include <chrono>
#include <cstddef>

namespace tone::fltk {
namespace {

// The few GLib and GTK calls needed, looked up in the GTK library that the
// file chooser has loaded (the programs do not link GTK themselves).
using GType = std::size_t;
struct GTypeClass {
    GType type;
};
struct GTypeInstance {
    GTypeClass* typeClass;
};
struct GList {
    void* data;
    GList* next;
    GList* previous;
};
// The start of GdkEventKey, as far as the key's value.
struct KeyEvent {
    int type;
    void* window;
    signed char sendEvent;
    unsigned time;
    unsigned state;
    unsigned keyval;
};
using WidgetCallback = void (*)(void* widget, void* data);
using SourceFunction = int (*)(void* data);
using KeyCallback = int (*)(void* widget, KeyEvent* event, void* data);
using SelectionCallback = void (*)(void* chooser, void* data);

struct Gtk {
    GList* (*listToplevels)();
    void (*freeList)(GList*);
    int (*isVisible)(void*);
    GType (*containerType)();
    GType (*entryType)();
    int (*isA)(void*, GType);
    void (*forAll)(void*, WidgetCallback, void*);
    unsigned (*lookUpSignal)(const char*, GType);
    void (*emitByName)(void*, const char*, ...);
    unsigned long (*connect)(void*, const char*, void*, void*, void*, int);
    void (*disconnect)(void*, unsigned long);
    void (*weakRef)(void*, void (*)(void*, void*), void*);
    void (*weakUnref)(void*, void (*)(void*, void*), void*);
    char* (*selectedFile)(void*);
    void (*unselectAll)(void*);
    void (*freeMemory)(void*);
    void* (*objectData)(void*, const char*);
    void (*setObjectData)(void*, const char*, void*);
    void* (*focus)(void*);
    const char* (*entryText)(void*);
    unsigned (*addTimeout)(unsigned, SourceFunction, void*);
    int (*removeSource)(unsigned);

    bool complete() const {
        return listToplevels && freeList && isVisible && containerType && entryType && isA && forAll && lookUpSignal &&
               emitByName && connect && disconnect && weakRef && weakUnref && selectedFile && unselectAll &&
               freeMemory && objectData && setObjectData && focus && entryText && addTimeout && removeSource;
    }
};

template <class Function>
void lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
}

// The GTK library already in the process, if any.
bool loadedGtk(Gtk& gtk) {
    void* library = nullptr;
    for (const char* name : {"libgtk-x11-2.0.so.0", "libgtk-3.so.0"})
        if ((library = ::dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) != nullptr) break;
    if (library == nullptr) return false;
    lookUp(library, "gtk_window_list_toplevels", gtk.listToplevels);
    lookUp(library, "g_list_free", gtk.freeList);
    lookUp(library, "gtk_widget_get_visible", gtk.isVisible);
    lookUp(library, "gtk_container_get_type", gtk.containerType);
    lookUp(library, "gtk_entry_get_type", gtk.entryType);
    lookUp(library, "g_type_check_instance_is_a", gtk.isA);
    lookUp(library, "gtk_container_forall", gtk.forAll);
    lookUp(library, "g_signal_lookup", gtk.lookUpSignal);
    lookUp(library, "g_signal_emit_by_name", gtk.emitByName);
    lookUp(library, "g_signal_connect_data", gtk.connect);
    lookUp(library, "g_signal_handler_disconnect", gtk.disconnect);
    lookUp(library, "g_object_weak_ref", gtk.weakRef);
    lookUp(library, "g_object_weak_unref", gtk.weakUnref);
    lookUp(library, "gtk_file_chooser_get_filename", gtk.selectedFile);
    lookUp(library, "gtk_file_chooser_unselect_all", gtk.unselectAll);
    lookUp(library, "g_free", gtk.freeMemory);
    lookUp(library, "g_object_get_data", gtk.objectData);
    lookUp(library, "g_object_set_data", gtk.setObjectData);
    lookUp(library, "gtk_window_get_focus", gtk.focus);
    lookUp(library, "gtk_entry_get_text", gtk.entryText);
    lookUp(library, "g_timeout_add", gtk.addTimeout);
    lookUp(library, "g_source_remove", gtk.removeSource);
    const bool complete = gtk.complete();
    ::dlclose(library);  // the chooser keeps it loaded
    return complete;
}

// The one copy of the calls, for the key handler, which outlives a
// DialogName: the dialog window is kept for the next time it is shown.
Gtk gGtk{};

// The file chooser widget answers "location-popup" (its binding for the
// keys that start typing a location) by showing the location field with the
// text it is given.
constexpr const char* kLocationSignal = "location-popup";
constexpr const char* kGuardMark = "tone-pattern-guard";
constexpr const char* kNameMark = "tone-dialog-name";

// Return, keypad Enter and ISO Enter.
bool isEnter(unsigned keyval) { return keyval == 0xFF0D || keyval == 0xFF8D || keyval == 0xFE34; }

// GTK's open dialog selects the first file it lists once it has read the
// folder, which puts that file's name into the location field: when that
// happens after the name was given, the selection is undone and the name
// given again, unless the user has already pressed a key. It happens once,
// soon after the dialog appears.
constexpr auto kFirstListing = std::chrono::seconds(3);

constexpr unsigned kIntervalMilliseconds = 50;  // between looks for the dialog
constexpr int kAttempts = 100;
constexpr unsigned kRestoreMilliseconds = 20;

// The widget inside the window that answers the signal, into `found`.
void findChooser(void* widget, void* found) {
    auto& chooser = *static_cast<void**>(found);
    if (chooser != nullptr) return;
    const GType type = static_cast<GTypeInstance*>(widget)->typeClass->type;
    if (gGtk.lookUpSignal(kLocationSignal, type) != 0) {
        chooser = widget;
        return;
    }
    if (gGtk.isA(widget, gGtk.containerType())) gGtk.forAll(widget, findChooser, found);
}

}  // namespace

bool isPattern(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return last.find_first_of("*?") != std::string_view::npos;
}

struct DialogName::State {
    std::string name;
    int attemptsLeft = kAttempts;
    unsigned source = 0;
    unsigned restoreSource = 0;
    void* window = nullptr;
    void* chooser = nullptr;
    unsigned long selectionHandler = 0;
    std::chrono::steady_clock::time_point keepUntil{};  // the name is kept against the first listing until then
};

namespace {

void giveName(const DialogName::State& state) { gGtk.emitByName(state.chooser, kLocationSignal, state.name.c_str()); }

// The dialog window sees each key before the widget that has the keyboard:
// from the first key on, the user's own; Enter in a text field that holds a
// pattern goes no further.
int onKey(void* window, KeyEvent* event, void*) {
    if (auto* state = static_cast<DialogName::State*>(gGtk.objectData(window, kNameMark))) state->keepUntil = {};
    if (!isEnter(event->keyval)) return 0;
    void* focus = gGtk.focus(window);
    if (focus == nullptr || !gGtk.isA(focus, gGtk.entryType())) return 0;
    const char* text = gGtk.entryText(focus);
    return text != nullptr && isPattern(text) ? 1 : 0;
}

// The dialog window is being destroyed, and the chooser inside it with it.
void forgetDialog(void* data, void*) {
    auto& state = *static_cast<DialogName::State*>(data);
    if (state.restoreSource != 0) gGtk.removeSource(state.restoreSource);
    state.restoreSource = 0;
    state.window = nullptr;
    state.chooser = nullptr;
}

int restoreName(void* data) {
    auto& state = *static_cast<DialogName::State*>(data);
    state.restoreSource = 0;
    gGtk.unselectAll(state.chooser);
    giveName(state);
    return 0;
}

void onSelection(void* chooser, void* data) {
    auto& state = *static_cast<DialogName::State*>(data);
    if (std::chrono::steady_clock::now() >= state.keepUntil) return;
    // The dialog counts the name in its location field as selected too:
    // that is the name given, not a file of the list.
    char* selected = gGtk.selectedFile(chooser);
    if (selected == nullptr) return;
    const std::string_view file(selected);
    const bool given = file == state.name || file.ends_with("/" + state.name);
    gGtk.freeMemory(selected);
    if (given) return;
    state.keepUntil = {};  // once
    // The dialog puts the selected name into the field after it has told of
    // the selection: the name is given again once it has.
    state.restoreSource = gGtk.addTimeout(kRestoreMilliseconds, restoreName, &state);
}

}  // namespace

// GTK's dialog runs GTK's own event loop, so the name is handed over from a
// timeout of that loop.
DialogName::DialogName(std::string name) : state_(std::make_unique<State>()) {
    state_->name = std::move(name);
    if (!gGtk.complete() && !loadedGtk(gGtk)) return;  // FLTK's own chooser: the preset name is enough
    state_->source = gGtk.addTimeout(kIntervalMilliseconds, tryToGive, state_.get());
}

DialogName::~DialogName() {
    if (state_->source != 0) gGtk.removeSource(state_->source);
    if (state_->restoreSource != 0) gGtk.removeSource(state_->restoreSource);
    // The dialog may be kept, hidden, for the next time: it forgets this
    // name. (FLTK may also have destroyed it already.)
    if (state_->window == nullptr) return;
    gGtk.weakUnref(state_->window, forgetDialog, state_.get());
    gGtk.disconnect(state_->chooser, state_->selectionHandler);
    gGtk.setObjectData(state_->window, kNameMark, nullptr);
}

int DialogName::tryToGive(void* data) {
    auto& state = *static_cast<State*>(data);
    GList* toplevels = gGtk.listToplevels();
    for (GList* item = toplevels; item != nullptr && state.chooser == nullptr; item = item->next) {
        if (!gGtk.isVisible(item->data)) continue;
        findChooser(item->data, &state.chooser);
        if (state.chooser != nullptr) state.window = item->data;
    }
    gGtk.freeList(toplevels);
    if (state.chooser == nullptr) {
        if (--state.attemptsLeft > 0) return 1;  // look again
        state.source = 0;
        return 0;
    }
    if (gGtk.objectData(state.window, kGuardMark) == nullptr) {  // not when the dialog is shown again
        gGtk.connect(state.window, "key-press-event", reinterpret_cast<void*>(&onKey), nullptr, nullptr, 0);
        gGtk.setObjectData(state.window, kGuardMark, state.window);
    }
    gGtk.setObjectData(state.window, kNameMark, &state);
    gGtk.weakRef(state.window, forgetDialog, &state);
    // A file the dialog has selected already goes; one it selects later
    // goes as well.
    gGtk.unselectAll(state.chooser);
    state.keepUntil = std::chrono::steady_clock::now() + kFirstListing;
    state.selectionHandler =
        gGtk.connect(state.chooser, "selection-changed", reinterpret_cast<void*>(&onSelection), &state, nullptr, 0);
    giveName(state);
    state.source = 0;
    return 0;
}

}  // namespace tone::fltk

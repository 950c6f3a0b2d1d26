#include "platform/fltk/typed_name.h"

#include <dlfcn.h>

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
using WidgetCallback = void (*)(void* widget, void* data);
using SourceFunction = int (*)(void* data);

struct Gtk {
    GList* (*listToplevels)();
    void (*freeList)(GList*);
    int (*isVisible)(void*);
    GType (*containerType)();
    int (*isA)(void*, GType);
    void (*forAll)(void*, WidgetCallback, void*);
    unsigned (*lookUpSignal)(const char*, GType);
    void (*emitByName)(void*, const char*, ...);
    unsigned (*addTimeout)(unsigned, SourceFunction, void*);
    int (*removeSource)(unsigned);

    bool complete() const {
        return listToplevels && freeList && isVisible && containerType && isA && forAll && lookUpSignal &&
               emitByName && addTimeout && removeSource;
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
    lookUp(library, "g_type_check_instance_is_a", gtk.isA);
    lookUp(library, "gtk_container_forall", gtk.forAll);
    lookUp(library, "g_signal_lookup", gtk.lookUpSignal);
    lookUp(library, "g_signal_emit_by_name", gtk.emitByName);
    lookUp(library, "g_timeout_add", gtk.addTimeout);
    lookUp(library, "g_source_remove", gtk.removeSource);
    const bool complete = gtk.complete();
    ::dlclose(library);  // the chooser keeps it loaded
    return complete;
}

// The file chooser widget answers "location-popup" (its binding for the
// keys that start typing a location) by showing the location field with the
// text it is given.
constexpr const char* kLocationSignal = "location-popup";

struct Search {
    const Gtk* gtk;
    const char* name;
    bool given = false;
};

void giveToChooser(void* widget, void* data) {
    auto& search = *static_cast<Search*>(data);
    if (search.given) return;
    const Gtk& gtk = *search.gtk;
    const GType type = static_cast<GTypeInstance*>(widget)->typeClass->type;
    if (gtk.lookUpSignal(kLocationSignal, type) != 0) {
        gtk.emitByName(widget, kLocationSignal, search.name);
        search.given = true;
        return;
    }
    if (gtk.isA(widget, gtk.containerType())) gtk.forAll(widget, giveToChooser, data);
}

constexpr unsigned kIntervalMilliseconds = 50;  // between looks for the dialog
constexpr int kAttempts = 100;

}  // namespace

struct TypedName::State {
    Gtk gtk{};
    std::string name;
    int attemptsLeft = kAttempts;
    unsigned source = 0;
};

// GTK's dialog runs GTK's own event loop, so the name is handed over from a
// timeout of that loop.
TypedName::TypedName(std::string name) : state_(std::make_unique<State>()) {
    state_->name = std::move(name);
    if (!loadedGtk(state_->gtk)) return;  // FLTK's own chooser: the preset name is enough
    state_->source = state_->gtk.addTimeout(kIntervalMilliseconds, tryToGive, state_.get());
}

TypedName::~TypedName() {
    if (state_->source != 0) state_->gtk.removeSource(state_->source);
}

int TypedName::tryToGive(void* data) {
    auto& state = *static_cast<State*>(data);
    const Gtk& gtk = state.gtk;
    Search search{&gtk, state.name.c_str()};
    GList* toplevels = gtk.listToplevels();
    for (GList* item = toplevels; item != nullptr && !search.given; item = item->next)
        if (gtk.isVisible(item->data)) giveToChooser(item->data, &search);
    gtk.freeList(toplevels);
    if (!search.given && --state.attemptsLeft > 0) return 1;  // look again
    state.source = 0;
    return 0;
}

}  // namespace tone::fltk

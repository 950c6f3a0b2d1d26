#pragma once
// Giving a name back to the desktop's open dialog. When the dialog has
// refused a typed name and opens again, the name the user typed is put back
// into its location field, so that it can be corrected rather than typed
// anew. GTK's dialog takes a preset name only if that file exists, so the
// name is handed to it the way its own key bindings do, once it is on the
// screen; a dialog that offers no such way simply opens without it.

#include <memory>
#include <string>

namespace tone::fltk {

class TypedName {
public:
    // From now on, and until destroyed, the next open dialog gets `name`.
    explicit TypedName(std::string name);
    ~TypedName();
    TypedName(const TypedName&) = delete;
    TypedName& operator=(const TypedName&) = delete;

private:
    struct State;
    static int tryToGive(void* data);

    std::unique_ptr<State> state_;
};

}  // namespace tone::fltk

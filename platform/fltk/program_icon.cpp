/*
 * Decodes the built-in PNG icons once, on the first call, and returns the same array afterwards.
 */
#include "platform/fltk/program_icon.h"

#include <FL/Fl_PNG_Image.H>

#include <array>

namespace tone::fltk {

const Fl_RGB_Image** programIcons() {
    // Static, so that the returned pointer stays valid after the call.
    static std::array<const Fl_RGB_Image*, kProgramIconSizes> icons = [] {
        std::array<const Fl_RGB_Image*, kProgramIconSizes> decoded{};
        for (int i = 0; i < kProgramIconSizes; ++i)
            decoded[i] =
                new Fl_PNG_Image(nullptr, kProgramIconPngs[i].data(), static_cast<int>(kProgramIconPngs[i].size()));
        return decoded;
    }();
    return icons.data();
}

}  // namespace tone::fltk

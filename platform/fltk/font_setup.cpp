#include "platform/fltk/font_setup.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <string>

#include "common/cp932.h"
#include "platform/main_form.h"

namespace tone::fltk {

void setUpFonts() {
    // The rules go after the system's, so they see the family lists that the
    // system's rules have already expanded ("sans" into "sans-serif").
    if (FcInit()) {
        FcConfigParseAndLoadFromMemory(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(kFontAliasXml), FcTrue);
    }
    // FLTK's Xft names start with a style letter: ' ' plain, 'B' bold.
    static const std::string family = cp932ToUtf8(form::kFontFace);
    static const std::string plain = " " + family;
    static const std::string bold = "B" + family;
    Fl::set_font(kLabelFace, plain.c_str());
    // Every widget FLTK draws itself (buttons, the fallback file chooser)
    // uses its Helvetica faces; they get the same face.
    Fl::set_font(FL_HELVETICA, plain.c_str());
    Fl::set_font(FL_HELVETICA_BOLD, bold.c_str());
}

}  // namespace tone::fltk

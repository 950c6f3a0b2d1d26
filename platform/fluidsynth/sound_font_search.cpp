#include "platform/fluidsynth/sound_font_search.h"

#include <array>
#include <string_view>

namespace tone {
namespace {

// Debian's alternatives first (they point at whichever GM font is installed),
// then the fonts themselves, then other distributions' usual places.
constexpr std::array<std::string_view, 8> kStandardLocations = {
    "/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",   "/usr/share/sounds/sf2/FluidR3_GM.sf2",
    "/usr/share/sounds/sf3/FluidR3_GM.sf3", "/usr/share/soundfonts/default.sf2",
    "/usr/share/soundfonts/FluidR3_GM.sf2", "/usr/share/soundfonts/FluidR3_GM.sf3",
};

}  // namespace

std::vector<std::string> soundFontCandidates(const PlaybackOptions& options) {
    if (!options.soundFont.empty()) return {options.soundFont};
    return {kStandardLocations.begin(), kStandardLocations.end()};
}

}  // namespace tone

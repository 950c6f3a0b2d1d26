/*
 * Joins the octave and the semitone's name: note 49 gives "O1C+".
 */
#include "mml/mml_pitch.h"

namespace tone {

std::string pitchName(int noteNumber) {
    const MmlPitch pitch = pitchOf(noteNumber);
    return "O" + std::to_string(pitch.octave) + std::string(kSemitoneNames[static_cast<std::size_t>(pitch.semitone)]);
}

}  // namespace tone

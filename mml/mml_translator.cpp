/*
 * Runs one scan over the input, with out.snd and a MIDI receiver built around out.midi as the
 * scanner's two receivers.
 */
#include "mml/mml_translator.h"

#include "mml/midi_receiver.h"
#include "mml/mml_scanner.h"

namespace tone {

std::expected<void, Error> translateMml(ByteSource& input, MmlTranslation& out, StatusReporter& status,
                                        float progressStep, MmlEventWatcher* watcher) {
    MidiReceiver midi(out.midi);
    MmlScanner scanner(input, out.snd, midi, status, progressStep, watcher);
    return scanner.run();
}

}  // namespace tone

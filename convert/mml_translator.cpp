/*
 * Joins one scan of the MML text to two receivers, so that the SND streams and the MIDI track grow
 * from the same events in a single pass.
 */
#include "convert/mml_translator.h"

#include "convert/midi_receiver.h"
#include "mml/mml_scanner.h"
#include "convert/snd_receiver.h"

namespace tone {

std::expected<void, Error> translateMml(ByteSource& input, MmlTranslation& out, ReadProgress& progress,
                                        MmlEventWatcher* watcher) {
    SndReceiver snd(out.snd);
    MidiReceiver midi(out.midi);
    MmlScanner scanner(input, snd, midi, progress, watcher);
    // The receivers last only for this call; the results stay in `out`.
    return scanner.run();
}

std::expected<void, Error> translateMml(ByteSource& input, MmlTranslation& out) {
    NoProgress progress;
    return translateMml(input, out, progress);
}

}  // namespace tone

#pragma once
// The SND encoder as a receiver of the MML events: it takes the tempo as
// written and each length by its index; the length in whole notes is the
// MIDI side's concern.

#include "mml/mml_event_receiver.h"
#include "snd/snd_encoder.h"

namespace tone {

class SndReceiver final : public MmlEventReceiver {
public:
    explicit SndReceiver(SndEncoder& encoder) : encoder_(encoder) {}

    bool tempo(int quarterNotesPerMinute) override { return encoder_.addTempo(quarterNotesPerMinute); }
    bool note(int noteNumber, float, int k) override { return encoder_.addNote(noteNumber, k); }
    bool rest(float, int k) override { return encoder_.addRest(k); }
    void end() override { encoder_.addEnd(); }

private:
    SndEncoder& encoder_;
};

}  // namespace tone

#pragma once
// The MIDI track builder as a receiver of the MML events: it takes the
// tempo as written and the lengths in whole notes; the length index is the
// SND side's concern.

#include "mml/mml_event_receiver.h"
#include "smf/midi_track_builder.h"

namespace tone {

class MidiReceiver final : public MmlEventReceiver {
public:
    explicit MidiReceiver(MidiTrackBuilder& track) : track_(track) {}

    bool tempo(int quarterNotesPerMinute) override { return track_.addTempo(quarterNotesPerMinute); }
    bool note(int noteNumber, float length, int) override { return track_.addNote(noteNumber, length); }
    bool rest(float length, int) override { return track_.addRest(length); }
    void end() override { track_.addEndOfTrack(); }

private:
    MidiTrackBuilder& track_;
};

}  // namespace tone

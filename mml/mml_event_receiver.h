#pragma once
// What the MML commands hand on: every tempo change, note and rest of the
// text, in the order of the text, and the end of the input. A conversion has
// two receivers, the SND encoder and the MIDI event builder, and each takes
// the values it needs.

namespace tone {

class MmlEventReceiver {
public:
    virtual ~MmlEventReceiver() = default;

    // Each of the three returns false, and keeps what it holds unchanged,
    // when the event would leave no room for the receiver's end mark; the
    // scanner then refuses the tune.

    // quarterNotesPerMinute as written after T, 4 to 1279.
    [[nodiscard]] virtual bool tempo(int quarterNotesPerMinute) = 0;
    // noteNumber is the MIDI note number (47 to 107), length the length in
    // whole notes and k its index in noteLengthTable.
    [[nodiscard]] virtual bool note(int noteNumber, float length, int k) = 0;
    [[nodiscard]] virtual bool rest(float length, int k) = 0;
    // The end mark; there is always room for it.
    virtual void end() = 0;
};

}  // namespace tone

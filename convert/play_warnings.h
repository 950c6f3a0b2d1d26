#pragma once
// The places where the handheld plays something other than what is written,
// found while the text is translated: a tempo that is no row of the tempo
// table (the SND file holds the nearest row, the MIDI file the number as
// written), and a length that its tempo class plays as the same number of
// units as another written length. The warnings are values; the shell words
// and prints them.

#include <array>
#include <vector>

#include "snd/code_tables.h"
#include "mml/mml_event_watcher.h"

namespace tone {

struct PlayWarning {
    enum class Kind {
        TempoRow,     // written: the tempo after T; played: the row's tempo
        SharedUnits,  // k in tempoClass plays as `units`, as the lengths `alike` do
    };
    Kind kind = Kind::TempoRow;
    TextPlace at;
    std::int64_t endColumn = 0;  // just after the tempo, note or rest
    int written = 0;
    int played = 0;
    int tempoClass = 0;
    int k = 0;
    int units = 0;
    std::vector<int> alike;  // the other length indices of the same units, ascending
};

// The lengths that tempoClass plays as the same units as k, k itself left out.
std::vector<int> lengthsPlayedAlike(int tempoClass, int k);

class PlayWarnings final : public MmlEventWatcher {
public:
    void tempo(TextPlace at, std::int64_t endColumn, int quarterNotesPerMinute) override;
    void note(TextPlace at, std::int64_t endColumn, int noteNumber, int k) override;
    void rest(TextPlace at, std::int64_t endColumn, int k) override;

    // In the order of the text. A shared length is warned of once for each
    // class in a tune, at its first place; every tempo off the table is.
    const std::vector<PlayWarning>& warnings() const { return warnings_; }

private:
    void length(TextPlace at, std::int64_t endColumn, int k);

    int tempoClass_ = 0;
    std::array<std::array<bool, kLengthCount>, kTempoClassCount> warned_{};
    std::vector<PlayWarning> warnings_;
};

}  // namespace tone

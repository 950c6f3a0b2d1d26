#pragma once
// The kinds of warning about a tune, each with the name that its lines end
// in ("[tempo-row]") and that -Wno-KIND silences:
//   tempo-row    a tempo that is no row of the tempo table: the handheld
//                plays the nearest row, the MIDI file the tempo as written
//   same-units   a length that its tempo class plays as the same number of
//                units as another written length
//   play-time    the handheld's play time and the MIDI file's differ by
//                more than one unit
//   stream-full  a stream of the SND file 90 % full or more
//   lf-comment   a line feed without CR in a comment, which then runs on
//                over the lines after it
// and of a MIDI file's import:
//   octave-fold   notes still outside the handheld's range after the
//                 tune's move, folded in by octaves
//   tune-cut      the tune does not fit in a stream: cut at a bar
//   short-notes   notes too short for the shortest length, left out
//   long-notes    notes longer than the longest length, struck again
//   midi-pattern  a file of format 2: its first pattern alone
//   time-code     a file timed in frames, read at 120 quarter notes a minute

#include <array>
#include <optional>
#include <string_view>

namespace tone {

enum class WarningKind {
    TempoRow,
    SameUnits,
    PlayTime,
    StreamFull,
    LfComment,
    OctaveFold,
    TuneCut,
    ShortNotes,
    LongNotes,
    MidiPattern,
    TimeCode,
};

inline constexpr std::array<WarningKind, 11> kWarningKinds = {
    WarningKind::TempoRow,  WarningKind::SameUnits,   WarningKind::PlayTime, WarningKind::StreamFull,
    WarningKind::LfComment, WarningKind::OctaveFold,  WarningKind::TuneCut,  WarningKind::ShortNotes,
    WarningKind::LongNotes, WarningKind::MidiPattern, WarningKind::TimeCode,
};

std::string_view warningKindName(WarningKind kind);
// The kind of that name, exactly as warningKindName spells it.
std::optional<WarningKind> warningKindNamed(std::string_view name);

// A set of kinds, such as those that -Wno-KIND silenced.
class WarningKinds {
public:
    void add(WarningKind kind) { bits_ |= bit(kind); }
    bool has(WarningKind kind) const { return (bits_ & bit(kind)) != 0; }

private:
    static unsigned bit(WarningKind kind) { return 1U << static_cast<unsigned>(kind); }
    unsigned bits_ = 0;
};

}  // namespace tone

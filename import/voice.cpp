/*
 * Groups a MIDI file's notes into parts, ranks the parts to find the melody, and thins notes to a
 * single voice. partsOf measures each track and channel pair against the file's middle pitch, and
 * melodyPart compares those figures to return an index into the same list. reduceToVoice works on
 * plain notes in one pass and looks back only at the last note it kept.
 */
#include "import/voice.h"

#include <algorithm>
#include <array>
#include <map>

#include "smf/gm_instruments.h"

namespace tone::import {

std::vector<MidiPart> partsOf(const MidiFile& file) {
    std::map<std::pair<int, int>, MidiPart> parts;
    std::array<int, 128> keys{};
    int melodic = 0;
    for (const MidiNote& note : file.notes) {
        MidiPart& part = parts[{static_cast<int>(note.track), note.channel}];
        part.track = static_cast<int>(note.track);
        part.channel = note.channel;
        ++part.notes;
        part.lowest = std::min<int>(part.lowest, note.key);
        part.highest = std::max<int>(part.highest, note.key);
        part.averageKey += note.key;
        if (note.channel != kDrumChannel) {
            ++keys[note.key];
            ++melodic;
        }
    }
    // The middle pitch: the lowest key with half the melodic notes at or below it.
    int middle = 0;
    // Keys 60, 62, 64 and 65 once each: the loop passes 60 (2 < 4) and stops at 62 (4 is not below
    // 4). Without melodic notes it stops at 0, so drum notes all count as upper; melodyPart skips
    // them anyway.
    for (int seen = 0; middle < 127 && 2 * (seen + keys[middle]) < melodic; ++middle) seen += keys[middle];
    for (const MidiNote& note : file.notes)
        if (note.key >= middle) ++parts[{static_cast<int>(note.track), note.channel}].upperNotes;
    std::vector<MidiPart> list;
    for (auto& [place, part] : parts) {
        // averageKey held the sum of the keys until here; a part exists only once it has a note,
        // so the divisor is at least 1.
        part.averageKey /= part.notes;
        part.program = file.tracks[part.track].program[part.channel];
        if (part.channel != kDrumChannel) part.instrument = gmInstrumentName(part.program);
        list.push_back(part);
    }
    return list;
}

std::optional<std::size_t> melodyPart(const std::vector<MidiPart>& parts) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].channel == kDrumChannel) continue;
        if (!best || parts[i].upperNotes > parts[*best].upperNotes ||
            (parts[i].upperNotes == parts[*best].upperNotes && parts[i].averageKey > parts[*best].averageKey))
            best = i;
    }
    return best;
}

std::vector<VoiceNote> reduceToVoice(const std::vector<VoiceNote>& notes, VoiceRule rule, int& dropped) {
    std::vector<VoiceNote> voice;
    voice.reserve(notes.size());
    // Whether the rule takes `a` over `b` of one moment.
    const auto prefers = [rule](const VoiceNote& a, const VoiceNote& b) {
        switch (rule) {
            case VoiceRule::Highest: return a.key > b.key;
            case VoiceRule::Lowest: return a.key < b.key;
            case VoiceRule::First: return false;
        }
        return false;
    };
    // Each turn takes a whole run of equal onsets, which is why the input must be sorted by onset.
    for (std::size_t i = 0; i < notes.size();) {
        std::size_t end = i + 1;
        std::size_t chosen = i;
        for (; end < notes.size() && notes[end].on == notes[i].on; ++end)
            if (prefers(notes[end], notes[chosen])) chosen = end;
        dropped += static_cast<int>(end - i - 1);
        const VoiceNote& candidate = notes[chosen];
        i = end;
        if (!voice.empty()) {
            const VoiceNote& kept = voice.back();
            // With the kept note ending at 24, a new one from 12 to 20 has 12 > 4 and may give
            // way; one from 12 to 36 has 12 > 12, which fails, so it enters whatever its pitch.
            const bool soundsOn = kept.off - candidate.on > (candidate.off - candidate.on) / 2;
            // Under First the earlier note wins unless the key is the same, so a repeated key is
            // struck again.
            const bool keptWins = rule == VoiceRule::First ? kept.key != candidate.key : prefers(kept, candidate);
            if (soundsOn && keptWins) {
                ++dropped;
                continue;
            }
        }
        voice.push_back(candidate);
    }
    return voice;
}

}  // namespace tone::import

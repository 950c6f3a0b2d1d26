/*
 * Lays out the figures of a converted tune twice, as indented lines for people and as one JSON
 * object for scripts. Both forms read the SND profile and, from the report itself, the MIDI file's
 * seconds. Both dereference run.profile without a test, so the caller must pass a report whose
 * profile is set.
 */
#include "report/tune_figures.h"

#include <cstdio>

#include "mml/mml_pitch.h"
#include "report/json_text.h"
#include "report/tune_lines.h"
#include "snd/snd_format.h"

namespace tone {

namespace {

// The separator goes in only once the text holds a class, so class 1 alone gives "1" and both give
// "0, 1". With neither used the result is empty: figuresText then prints "none", and figuresJson
// gets the empty array [].
std::string classesText(const SndProfile& profile, std::string_view separator) {
    std::string text;
    for (int c = 0; c < 2; ++c)
        if (profile.classUsed[c]) text += (text.empty() ? "" : std::string(separator)) + std::to_string(c);
    return text;
}

std::string plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Rounds to three decimals: 83.4567 becomes 83.457.
std::string jsonSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

std::string jsonNote(int noteNumber) {
    return "{\"number\": " + std::to_string(noteNumber) + ", \"name\": \"" + pitchName(noteNumber) + "\"}";
}

}  // namespace

std::string figuresText(std::string_view path, const TuneReport& run) {
    const SndProfile& p = *run.profile;
    std::string text = std::string(path) + "\n";
    for (int stream = 0; stream < 2; ++stream)
        text += "  stream " + std::to_string(stream) + ":      " + std::to_string(p.streamBytes[stream]) + " of " +
                std::to_string(snd::kStreamCapacity) + " bytes (" + std::to_string(percentFull(p.streamBytes[stream])) +
                "%)\n";
    text += "  records:       " + std::to_string(p.records) + " (" + plural(p.notes, "note", "notes") + ", " +
            plural(p.rests, "rest", "rests") + ", " + plural(p.tempoChanges, "tempo change", "tempo changes") + ")\n";
    const std::string classes = classesText(p, ", ");
    text += "  tempo classes: " + (classes.empty() ? std::string("none") : classes) + "\n";
    // Without notes there is no pitch range to name, so both lines are left out.
    if (p.notes > 0) {
        text += "  lowest note:   " + pitchName(p.lowestNote) + " (MIDI note " + std::to_string(p.lowestNote) + ")\n";
        text += "  highest note:  " + pitchName(p.highestNote) + " (MIDI note " + std::to_string(p.highestNote) + ")\n";
    }
    text += "  play time:     " + playTimeText(p.handheldSeconds) + " on the handheld, " +
            playTimeText(run.midiSeconds) + " in the MIDI file\n";
    return text;
}

std::string figuresJson(std::string_view path, const TuneReport& run) {
    const SndProfile& p = *run.profile;
    // The object opens two spaces in and ends without a newline or comma, which leaves the joining
    // of array elements to the caller.
    std::string json = "  {\n    " + jsonFileFields(path, ",\n    ") + ",\n    \"streams\": [";
    for (int stream = 0; stream < 2; ++stream)
        json += std::string(stream ? ", " : "") + "{\"bytes\": " + std::to_string(p.streamBytes[stream]) +
                ", \"capacity\": " + std::to_string(snd::kStreamCapacity) + "}";
    json += "],\n    \"records\": " + std::to_string(p.records) + ",\n    \"notes\": " + std::to_string(p.notes) +
            ",\n    \"rests\": " + std::to_string(p.rests) +
            ",\n    \"tempoChanges\": " + std::to_string(p.tempoChanges) + ",\n    \"tempoClasses\": [" +
            classesText(p, ", ") + "],\n";
    // A tune without notes keeps both keys, with null, so a script finds the same keys in each
    // object.
    json += "    \"lowestNote\": " + (p.notes ? jsonNote(p.lowestNote) : "null") + ",\n";
    json += "    \"highestNote\": " + (p.notes ? jsonNote(p.highestNote) : "null") + ",\n";
    json += "    \"handheldSeconds\": " + jsonSeconds(p.handheldSeconds) + ",\n";
    json += "    \"midiSeconds\": " + jsonSeconds(run.midiSeconds) + "\n  }";
    return json;
}

}  // namespace tone

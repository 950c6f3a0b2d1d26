/*
 * Formats the profile and the MIDI play time of a tune twice: as indented lines for people, and as
 * a JSON object put together by hand. Both functions dereference run.profile without testing it,
 * so the caller must pass a report whose profile is set. They share the helper for the tempo
 * classes, and each deals in its own way with a tune that has no notes.
 */
#include "report/tune_figures.h"

#include <cstdio>

#include "common/utf8.h"
#include "mml/mml_pitch.h"
#include "report/tune_lines.h"
#include "snd/snd_format.h"

namespace tone {

namespace {

// The separator goes in only before a class that follows another. With neither class used the text
// is empty, which figuresText shows as "none" and figuresJson as an empty array.
std::string classesText(const SndProfile& profile, std::string_view separator) {
    std::string text;
    for (int c = 0; c < 2; ++c)
        if (profile.classUsed[c]) text += (text.empty() ? "" : std::string(separator)) + std::to_string(c);
    return text;
}

std::string plural(int count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// A JSON string of the text, always valid UTF-8: quotes, backslashes, the
// control bytes and DEL escaped, and each byte that is not part of a UTF-8
// character as U+FFFD (a file name need not be UTF-8; fileBytesField keeps
// its bytes).
std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    while (!text.empty()) {
        const Utf8Character character = decodeUtf8(text);
        // Size 0 means that no character could be decoded here. Dropping a single byte keeps the
        // loop moving and lets a good character right after a stray byte survive.
        if (character.size == 0) {
            quoted += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        const char c = text.front();
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (character.code < 0x20 || character.code == 0x7F) {
            // The escape takes a backslash, a u, four digits and the closing zero, 7 bytes in all;
            // the codes that get here are at most 0x7F.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character.code));
            quoted += escaped;
        } else {
            quoted += text.substr(0, character.size);
        }
        text.remove_prefix(character.size);
    }
    return quoted + "\"";
}

// For a name that is not UTF-8, whose "file" string has lost bytes: every
// byte of the name in hex, so that a script can still open the file.
std::string fileBytesField(std::string_view path) {
    // Empty for a UTF-8 path, so figuresJson can add the result without a test and the field is
    // then simply absent.
    if (isUtf8(path)) return {};
    std::string hex;
    for (const char c : path) {
        char pair[3];
        // The cast matters where char is signed: byte 0xE9 would widen to a negative int, print as
        // ffffffe9 and be cut to "ff" by the buffer.
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        hex += pair;
    }
    return "    \"fileBytes\": \"" + hex + "\",\n";
}

std::string jsonSeconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

std::string jsonNote(int noteNumber) {
    // The name goes between the quotes unescaped, so pitchName must give no quote, backslash or
    // control byte.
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
    // The lowest and highest note mean something only when there is a note, so both lines are left
    // out of a tune of rests.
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
    // The object ends without a comma or line feed, so the caller writes what stands between two
    // elements.
    std::string json = "  {\n    \"file\": " + jsonString(path) + ",\n" + fileBytesField(path) + "    \"streams\": [";
    for (int stream = 0; stream < 2; ++stream)
        json += std::string(stream ? ", " : "") + "{\"bytes\": " + std::to_string(p.streamBytes[stream]) +
                ", \"capacity\": " + std::to_string(snd::kStreamCapacity) + "}";
    json += "],\n    \"records\": " + std::to_string(p.records) + ",\n    \"notes\": " + std::to_string(p.notes) +
            ",\n    \"rests\": " + std::to_string(p.rests) +
            ",\n    \"tempoChanges\": " + std::to_string(p.tempoChanges) + ",\n    \"tempoClasses\": [" +
            classesText(p, ", ") + "],\n";
    // Unlike the text, the JSON keeps both keys when there are no notes, with null as their value.
    json += "    \"lowestNote\": " + (p.notes ? jsonNote(p.lowestNote) : "null") + ",\n";
    json += "    \"highestNote\": " + (p.notes ? jsonNote(p.highestNote) : "null") + ",\n";
    json += "    \"handheldSeconds\": " + jsonSeconds(p.handheldSeconds) + ",\n";
    json += "    \"midiSeconds\": " + jsonSeconds(run.midiSeconds) + "\n  }";
    return json;
}

}  // namespace tone

// The handlers of the MML commands and the readers of their numbers and
// lengths. Every number of the text is a single, and so is every step of the
// length arithmetic: the lookup of a length is an exact comparison.

#include "common/texts.h"
#include "mml/digit_run.h"
#include "mml/length_index.h"
#include "mml/mml_pitch.h"
#include "mml/mml_scanner.h"

namespace tone {

namespace {

// Tempos that both files can hold: below 4 the microseconds per quarter note
// do not fit the three bytes of the MIDI tempo event (0 would divide by
// zero), and from 1280 on no row of the SND tempo table lies within 639.
constexpr float kSlowestTempo = 4.0f;
constexpr float kFastestTempo = 1279.0f;

// B+ in octave 5 would be note 108, whose pitch code 86 is the rest code.
constexpr int kHighestNote = 107;

constexpr bool isDigit(int byte) { return byte >= '0' && byte <= '9'; }
constexpr bool isTieMark(int byte) { return byte == '_' || byte == '^' || byte == '&'; }

}  // namespace

bool MmlScanner::dispatch(int byte) {
    commandStart_ = pos_;
    switch (byte) {
        case ' ': advance(); return true;
        case 'T': return tempoCommand();
        case 'O': return octaveCommand();
        case 'L': return lengthCommand();
        case 'X': return xCommand();
        case '<': return octaveStep(-1.0f);
        case '>': return octaveStep(1.0f);
        case 'R': return restCommand();
        case 'C':
        case 'D':
        case 'E':
        case 'F':
        case 'G':
        case 'A':
        case 'B': return noteCommand(byte);
        default: return failIllegalCharacter(byte);
    }
}

[[gnu::always_inline]] inline float MmlScanner::readDigitRun() {
    int byte = lineByte();
    if (!isDigit(byte)) return 0.0f;
    DigitRun run;
    do {
        run.add(static_cast<char>(byte));
        advance();
        byte = lineByte();
    } while (isDigit(byte));
    return run.value();
}

bool MmlScanner::tempoCommand() {
    advance();
    const float tempo = readDigitRun();
    if (!(tempo >= kSlowestTempo && tempo <= kFastestTempo))
        return failWithValue(error_number::kBadTempo, texts::kMmlBadTempo, texts::kMmlTempoLabel, tempo);
    return sendTempo(static_cast<int>(tempo));
}

inline bool MmlScanner::checkOctave() {
    if (octave_ > 0.0f && octave_ < 6.0f) return true;
    return failWithValue(error_number::kBadOctave, texts::kMmlBadOctave, texts::kMmlOctaveLabel, octave_);
}

bool MmlScanner::octaveCommand() {
    advance();
    octave_ = readDigitRun();
    return checkOctave();
}

bool MmlScanner::octaveStep(float step) {
    advance();
    octave_ += step;
    return checkOctave();
}

bool MmlScanner::lengthCommand() {
    advance();
    // Not looked up here: a default that is no accepted length is refused
    // by the first note or rest that uses it.
    return parseLength(defaultLength_);
}

bool MmlScanner::xCommand() {
    advance();
    // The value itself is not used: only whether the file could hold it.
    if (readDigitRun() > 1.0f) return fail(error_number::kBadXParameter, texts::kMmlBadXParameter);
    return true;
}

bool MmlScanner::restCommand() {
    advance();
    float length = 0.0f;
    int k = 0;
    return parseNoteLength(length) && lookUpLength(length, k) && sendRest(length, k);
}

bool MmlScanner::noteCommand(int letter) {
    advance();
    // The octave check keeps the octave a whole number from 1 to 5.
    int noteNumber = noteNumberOf(static_cast<int>(octave_), semitoneOfLetter(letter));
    // One accidental at most; a second is left to the scanner, which refuses it.
    const int accidental = lineByte();
    if (accidental == '-') {
        --noteNumber;
        advance();
    } else if (accidental == '#' || accidental == '+') {
        ++noteNumber;
        advance();
    }
    float length = 0.0f;
    int k = 0;
    if (!parseNoteLength(length) || !lookUpLength(length, k)) return false;
    if (noteNumber > kHighestNote) return fail(error_number::kNoteOutOfRange, texts::kMmlNoteOutOfRange);
    return sendNote(noteNumber, length, k);
}

// Dots after a part: ".." multiplies it by 1.75, "." by 1.5.
[[gnu::always_inline]] inline float MmlScanner::readDots(float part) {
    if (lineByte() != '.') return part;
    if (lineByteAfterNext() == '.') {
        advance(2);
        return part * 1.75f;
    }
    advance();
    return part * 1.5f;
}

// The length after L: every part needs a number.
bool MmlScanner::parseLength(float& length) {
    const float number = readDigitRun();
    if (number == 0.0f) return fail(error_number::kBadLength, texts::kBadLength);
    return finishLength(1.0f / number, length);
}

// The length after a note letter or R: a first part without a number (or
// with 0) stands for the default length, dots included.
[[gnu::always_inline]] inline bool MmlScanner::parseNoteLength(float& length) {
    const float number = readDigitRun();
    return finishLength(number == 0.0f ? defaultLength_ : 1.0f / number, length);
}

// The dots of the first part, then every part after a tie mark, each with
// its own number and dots, summed one part at a time.
[[gnu::always_inline]] inline bool MmlScanner::finishLength(float firstPart, float& length) {
    float total = readDots(firstPart);
    while (isTieMark(lineByte())) {
        advance();
        const float number = readDigitRun();
        if (number == 0.0f) return fail(error_number::kBadLength, texts::kBadLength);
        total += readDots(1.0f / number);
    }
    length = total;
    return true;
}

inline bool MmlScanner::lookUpLength(float length, int& k) {
    const auto index = lengthIndex(length);
    if (!index) return fail(error_number::kBadLength, texts::kBadLength);
    k = *index;
    return true;
}

inline bool MmlScanner::sendTempo(int quarterNotesPerMinute) {
    if (!snd_.tempo(quarterNotesPerMinute)) return fail(error_number::kTooLarge, texts::kSndTooLarge);
    if (!midi_.tempo(quarterNotesPerMinute)) return fail(error_number::kTooLarge, texts::kSmfTooLarge);
    if (watcher_) [[unlikely]]
        watcher_->tempo(commandPlace(), pos_ + 1, quarterNotesPerMinute);
    return true;
}

inline bool MmlScanner::sendNote(int noteNumber, float length, int k) {
    if (!snd_.note(noteNumber, length, k)) return fail(error_number::kTooLarge, texts::kSndTooLarge);
    if (!midi_.note(noteNumber, length, k)) return fail(error_number::kTooLarge, texts::kSmfTooLarge);
    if (watcher_) [[unlikely]]
        watcher_->note(commandPlace(), pos_ + 1, noteNumber, k);
    return true;
}

inline bool MmlScanner::sendRest(float length, int k) {
    if (!snd_.rest(length, k)) return fail(error_number::kTooLarge, texts::kSndTooLarge);
    if (!midi_.rest(length, k)) return fail(error_number::kTooLarge, texts::kSmfTooLarge);
    if (watcher_) [[unlikely]]
        watcher_->rest(commandPlace(), pos_ + 1, k);
    return true;
}

}  // namespace tone

#pragma once
// The front end of tonewright: reads the MML text line by line, skips
// comment and empty lines, walks every other line byte by byte and runs the
// handler of each command. The handlers send each tempo, note and rest to
// the two receivers, the SND side first; the end of the input goes to the
// MIDI side first. The first fault ends the scan as an error value.

#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>

#include "common/byte_source.h"
#include "common/error.h"
#include "common/read_progress.h"
#include "mml/mml_event_receiver.h"
#include "mml/mml_event_watcher.h"
#include "mml/mml_input.h"

namespace tone {

class MmlScanner {
public:
    // `progress` hears of every command read and every line scanned; a
    // watcher, if given, of every event that both receivers took.
    MmlScanner(ByteSource& source, MmlEventReceiver& snd, MmlEventReceiver& midi, ReadProgress& progress,
               MmlEventWatcher* watcher = nullptr);

    // Scans the whole text once. An MML fault is an Mml error at its line
    // and column; a failed read of the source is that read's System error.
    std::expected<void, Error> run();

private:
    static constexpr int kLineEnd = -1;

    static constexpr int kCarriageReturn = 13;
    static constexpr int kLineFeed = 10;

    // The cursor on the current line. A line ends at a carriage return or at
    // the end of the text; the line feed after a carriage return belongs to
    // the line end.
    //
    // Commands and note letters may be written in either case. Upper-casing
    // the line would leave a Shift-JIS lead byte and the byte after it as
    // they are; no command takes a lead byte, so the scan stops at the lead
    // byte itself and never looks at the byte after it, and upper-casing
    // each byte as it is looked at gives the same result.
    static int lineByteOf(int byte) {
        if (byte == kCarriageReturn || byte == MmlInput::kEnd) return kLineEnd;
        return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
    }
    int lineByte() { return lineByteOf(input_.peek()); }
    int lineByteAfterNext() { return lineByte() == kLineEnd ? kLineEnd : lineByteOf(input_.peek(1)); }
    void advance(std::size_t count = 1) {
        input_.skip(count);
        pos_ += static_cast<std::int64_t>(count);
    }
    void skipLineEnd();
    bool scanLine();

    // The command handlers: each is entered with the cursor on its command
    // byte and returns false once it has recorded an error.
    bool dispatch(int byte);
    TextPlace commandPlace() const { return {linesDone_ + 1, commandStart_ + 1}; }
    bool tempoCommand();
    bool octaveCommand();
    bool octaveStep(float step);
    bool lengthCommand();
    bool xCommand();
    bool restCommand();
    bool noteCommand(int letter);
    bool checkOctave();

    // The shared readers of numbers and lengths.
    float readDigitRun();
    float readDots(float part);
    bool parseLength(float& length);
    bool parseNoteLength(float& length);
    bool finishLength(float firstPart, float& length);
    bool lookUpLength(float length, int& k);

    bool sendTempo(int quarterNotesPerMinute);
    bool sendNote(int noteNumber, float length, int k);
    bool sendRest(float length, int k);

    // Each records its error at the cursor and returns false. They are kept
    // out of the handlers' way: a fault happens once in a run.
    [[gnu::cold]] bool fail(int number, std::string_view text);
    // Error 1: the text holds the byte itself.
    [[gnu::cold]] bool failIllegalCharacter(int byte);
    // Errors 2 and 3: the text, a carriage return, the label and the value.
    [[gnu::cold]] bool failWithValue(int number, std::string_view text, std::string_view label, float value);

    MmlInput input_;
    MmlEventReceiver& snd_;
    MmlEventReceiver& midi_;
    ReadProgress& progress_;

    MmlEventWatcher* watcher_;
    std::int64_t pos_ = 0;           // 0-based column of the next unread byte of the line
    std::int64_t commandStart_ = 0;  // pos_ at the command byte being handled
    std::int64_t linesDone_ = 0;     // lines finished: comment, empty and scanned alike
    float octave_ = 1.0f;
    float defaultLength_ = 0.25f;
    std::optional<Error> error_;
};

}  // namespace tone

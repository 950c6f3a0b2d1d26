#include "convert/mml_translator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/note_lengths.h"
#include "common/texts.h"
#include "mml/mml_scanner.h"
#include "smf/smf_writer.h"
#include "snd/code_tables.h"
#include "snd/snd_record.h"
#include "tests/support/mml_translation.h"
#include "tests/support/note_ticks.h"
#include "tests/support/failing_source.h"

namespace tone {
namespace {

using test::Bytes;
using test::translate;

Bytes sndOf(std::string_view text) {
    const test::Translation translation = translate(text);
    EXPECT_TRUE(translation.result.has_value()) << "refused: " << text;
    return translation.snd;
}

TEST(MmlTranslation, WholeSndFiles) {
    struct Case {
        std::string_view text;
        Bytes snd;
    };
    const Case cases[] = {
        {"T120 O2 C4 R8 C1",
         {0x07, 0x00, 0x04, 0x00, 0x26, 0x38, 0x56, 0x04, 0x26, 0x40, 0x26, 0x30, 0xFF, 0xFF,  // stream 0
          0x00, 0x00, 0x78, 0x00, 0x26, 0x0A, 0x56, 0x6A, 0x26, 0x11, 0xFF, 0xFF}},            // stream 1
        {"T120", {0x07, 0x00, 0x04, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x78, 0x00, 0xFF, 0xFF}},
        {"O2C4", {0x26, 0x38, 0xFF, 0xFF, 0x26, 0x0A, 0xFF, 0xFF}},
        {"C8.", {0x1A, 0x36, 0xFF, 0xFF, 0x1A, 0x07, 0xFF, 0xFF}},
        {"R1", {0x56, 0x00, 0x56, 0x00, 0xFF, 0xFF, 0x56, 0x75, 0xFF, 0xFF}},
        {"C1..", {0x1A, 0x40, 0x1A, 0x40, 0x1A, 0x40, 0x1A, 0x38, 0xFF, 0xFF, 0x1A, 0x13, 0xFF, 0xFF}},
        {"T72 C1..", {0x07, 0x00, 0x09, 0x00, 0x1A, 0x40, 0x1A, 0x40, 0x1A, 0x3A,
                      0xFF, 0xFF, 0x02, 0x00, 0x48, 0x00, 0x1A, 0x13, 0xFF, 0xFF}},
        {"T640 R2", {0x07, 0x00, 0x01, 0x00, 0x56, 0x0C, 0xFF, 0xFF, 0x02, 0x00, 0x80, 0x02, 0x56, 0x72, 0xFF, 0xFF}},
        {"R2R4", {0x56, 0x00, 0x56, 0x08, 0xFF, 0xFF, 0x56, 0x72, 0x56, 0x6E, 0xFF, 0xFF}},
        // Ties make one record, separate notes two.
        {"C4^8", {0x1A, 0x3C, 0xFF, 0xFF, 0x1A, 0x0B, 0xFF, 0xFF}},
        {"C4C4", {0x1A, 0x38, 0x1A, 0x38, 0xFF, 0xFF, 0x1A, 0x0A, 0x1A, 0x0A, 0xFF, 0xFF}},
        // O, L, X, <, > and spaces leave no trace.
        {"O3 L8 X1 < > X0", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"\x1A", {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(sndOf(c.text), c.snd);
    }
}

TEST(MmlTranslation, WholeMidiFiles) {
    const test::Translation tune = translate("T120 O2 C4");
    ASSERT_TRUE(tune.result);
    EXPECT_EQ(tune.track, (Bytes{0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 120
                                 0x00, 0x90, 0x3C, 0x7F,                    // note on 60
                                 0x83, 0x00, 0x90, 0x3C, 0x00,              // off after 384 ticks
                                 0x60, 0xFF, 0x2F, 0x00}));                 // end after 96
    const Bytes file = SmfWriter::fileBytes(tune.track);
    EXPECT_EQ(Bytes(file.begin() + 18, file.begin() + 37),
              (Bytes{0x00, 0x00, 0x00, 0x1C,                          // track length 28
                     0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08,  // time signature
                     0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20}));

    // A file whose only byte is 0x1A: nothing is read, the track is its end.
    const test::Translation empty = translate("\x1A");
    ASSERT_TRUE(empty.result);
    EXPECT_EQ(
        SmfWriter::fileBytes(empty.track),
        (Bytes{'M', 'T',  'h',  'd',  0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x01, 0x01, 0xE0, 'M',  'T',  'r',
               'k', 0x00, 0x00, 0x00, 0x0C, 0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x24, 0x08, 0x00, 0xFF, 0x2F, 0x00}));
}

TEST(MmlTranslation, MidiGetsTheWrittenTempoAndTheRestsAsDelays) {
    struct Case {
        std::string_view text;
        Bytes track;
    };
    const Case cases[] = {
        // The SND file gets the row for 96, the MIDI file 100 itself.
        {"T100", {0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0, 0x00, 0xFF, 0x2F, 0x00}},
        {"R4R4C4", {0x87, 0x40, 0x90, 0x30, 0x7F, 0x83, 0x00, 0x90, 0x30, 0x00, 0x60, 0xFF, 0x2F, 0x00}},
        {"C4R2", {0x00, 0x90, 0x30, 0x7F, 0x83, 0x00, 0x90, 0x30, 0x00, 0x88, 0x20, 0xFF, 0x2F, 0x00}},
        // The remainder of the first note is the tempo event's delta.
        {"C4T90C4", {0x00, 0x90, 0x30, 0x7F, 0x83, 0x00, 0x90, 0x30, 0x00, 0x60, 0xFF, 0x51, 0x03, 0x0A, 0x2C,
                     0x2B, 0x00, 0x90, 0x30, 0x7F, 0x83, 0x00, 0x90, 0x30, 0x00, 0x60, 0xFF, 0x2F, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const test::Translation translation = translate(c.text);
        ASSERT_TRUE(translation.result);
        EXPECT_EQ(translation.track, c.track);
    }
    EXPECT_EQ(sndOf("T100"), (Bytes{0x07, 0x00, 0x05, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x60, 0x00, 0xFF, 0xFF}));
}

// The length index of the one note or rest of a text without tempo, from
// the notation code in stream 1.
int lengthIndexOf(std::string_view text) {
    const Bytes snd = sndOf(text);
    if (snd.size() < 4) return -1;
    const std::uint8_t notation = snd[snd.size() - 3];
    return lengthIndexNamed(notation >= 0x64 ? SndRecord::Kind::Rest : SndRecord::Kind::Note, notation);
}

TEST(MmlTranslation, EveryLengthForm) {
    for (int k = 0; k < kLengthCount; ++k) {
        const std::string note = "C" + std::string(lengthNames[k]);
        const std::string rest = "r" + std::string(lengthNames[k]);
        SCOPED_TRACE(note);
        EXPECT_EQ(lengthIndexOf(note), k);
        EXPECT_EQ(lengthIndexOf(rest), k);
    }
    struct Case {
        std::string_view text;
        int k;
    };
    const Case cases[] = {
        {"C", 11},
        {"C0", 11},
        {"C000", 11},
        {"C04", 11},
        {"C4^8", 12},
        {"C4&8", 12},
        {"C4_8", 12},
        {"C2^4^8", 16},
        {"C16^32", 5},
        {"C12^24", 7},
        {"C24^24^24", 7},
        {"C96^96", 0},
        {"C4^8.", 13},
        {"C2.^4", 17},
        {"L8 C", 7},
        {"L4. C", 12},
        {"L8 C.", 9},
        {"L16.. R", 6},
        {"L2^4 C", 15},
        {"L8 C^8", 11},
        {"L3 C6", 8},
        {"L8 C0..", 10},
        // The default carries from line to line until another L.
        {"L2\r\n\r\nC", 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(lengthIndexOf(c.text), c.k);
    }
}

// Every event as the receivers see it, in one log.
class EventLog final : public MmlEventReceiver {
public:
    EventLog(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    bool tempo(int n) override { return record("tempo " + std::to_string(n)); }
    bool note(int noteNumber, float length, int k) override {
        return record("note " + std::to_string(noteNumber) + " " + std::to_string(test::lengthTicks[k]) +
                      (length == noteLengthTable[k] ? "" : " length differs"));
    }
    bool rest(float length, int k) override {
        return record("rest " + std::to_string(test::lengthTicks[k]) +
                      (length == noteLengthTable[k] ? "" : " length differs"));
    }
    void end() override { log_.push_back(name_ + " end"); }
    int refuseFrom = 1 << 30;  // the number of the first event to refuse

private:
    bool record(const std::string& event) {
        if (--refuseFrom < 0) return false;
        log_.push_back(name_ + " " + event);
        return true;
    }
    std::string name_;
    std::vector<std::string>& log_;
};

struct Scan {
    std::expected<void, Error> result;
    std::vector<std::string> log;
};

Scan scan(std::string_view text, int midiRefusesFrom = 1 << 30) {
    Scan out;
    SpanSource source(test::bytesOf(text), 1);
    EventLog snd("snd", out.log);
    EventLog midi("midi", out.log);
    midi.refuseFrom = midiRefusesFrom;
    NoProgress progress;
    MmlScanner scanner(source, snd, midi, progress);
    out.result = scanner.run();
    return out;
}

TEST(MmlScanner, SendsEachEventToTheSndSideFirstAndTheEndToTheMidiSideFirst) {
    const Scan result = scan("t100 o3 c8 r4\r\n");
    ASSERT_TRUE(result.result);
    EXPECT_EQ(result.log,
              (std::vector<std::string>{"snd tempo 100", "midi tempo 100", "snd note 72 240", "midi note 72 240",
                                        "snd rest 480", "midi rest 480", "midi end", "snd end"}));
}

TEST(MmlScanner, NoteNumbers) {
    struct Case {
        std::string_view text;
        int noteNumber;
    };
    const Case cases[] = {
        {"O2C", 60},  {"O2C+", 61}, {"O2C#", 61}, {"O2D-", 61},  {"O2B+", 72}, {"O3C", 72},
        {"C-", 47},   {"C", 48},    {"O5B", 107}, {"O5A#", 106}, {"o4e", 88},  {"O2C#C", 60},
        {"O3>C", 84}, {"O3<C", 60}, {"O2F", 65},  {"O2G", 67},   {"O2A", 69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Scan result = scan(c.text);
        ASSERT_TRUE(result.result);
        // The last note of the text, as the SND side saw it.
        const std::string last = result.log[result.log.size() - 4];
        EXPECT_EQ(last.substr(0, last.rfind(' ')), "snd note " + std::to_string(c.noteNumber));
    }
}

TEST(MmlScanner, AFullMidiTrackIsRefusedAsSuch) {
    const Scan result = scan("C C", 1);
    ASSERT_FALSE(result.result);
    EXPECT_EQ(result.result.error().number, 11);
    EXPECT_EQ(result.result.error().text, texts::kSmfTooLarge);
    EXPECT_EQ(result.result.error().column(), 4);
}

TEST(MmlTranslation, DrawsProgressAfterEveryCommand) {
    // A step of 30 per byte; the bar starts two steps in and each scanned
    // line adds its width; the comment line draws nothing and adds nothing.
    const test::Translation translation = translate("CD\r\n;x\r\nE  T120", 30.0f);
    ASSERT_TRUE(translation.result);
    EXPECT_EQ(translation.fills, (std::vector<float>{110, 140, 170, 200, 230, 350}));
}

TEST(MmlTranslation, LineRulesOfTheInput) {
    struct Case {
        std::string_view text;
        Bytes snd;
    };
    using namespace std::string_view_literals;
    const Bytes oneC = {0x1A, 0x38, 0xFF, 0xFF, 0x1A, 0x0A, 0xFF, 0xFF};
    const Bytes twoC = {0x1A, 0x38, 0x1A, 0x38, 0xFF, 0xFF, 0x1A, 0x0A, 0x1A, 0x0A, 0xFF, 0xFF};
    const Case cases[] = {
        {"C\r\nC\r\n", twoC},
        {"C\rC", twoC},
        {"C\r\0\nC"sv, twoC},
        {"\0C\0\r\n\0C"sv, twoC},
        {"C\x1A", oneC},
        {";C\r\n'C\r\n*C\r\nC", oneC},
        {"\r\n\r\n\r\nC\r\n\r\n", oneC},
        // With line feeds alone, a text that begins with a comment is one comment.
        {";C\nC\nC\n", {0xFF, 0xFF, 0xFF, 0xFF}},
        // A note that ends a line takes nothing from the next.
        {"L8C\r\n4", {}},
        // Comment lines may hold any bytes, two-byte characters included.
        {"; \x82\xa0\x82\x61\x1A\x00\r\nC"sv, oneC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        const test::Translation translation = translate(c.text);
        if (c.snd.empty()) {
            EXPECT_FALSE(translation.result);
        } else {
            ASSERT_TRUE(translation.result);
            EXPECT_EQ(translation.snd, c.snd);
        }
    }
}

// Hands out a long text piece by piece without holding it: a prefix, then
// `fillerCount` copies of one byte, then a suffix.
class LongTextSource final : public ByteSource {
public:
    LongTextSource(std::string prefix, char filler, std::uint64_t fillerCount, std::string suffix)
        : prefix_(std::move(prefix)), filler_(filler), fillerCount_(fillerCount), suffix_(std::move(suffix)) {}
    std::expected<std::size_t, Error> read(std::span<std::uint8_t> buffer) override {
        std::size_t count = 0;
        while (count < buffer.size() && served_ < size()) {
            buffer[count++] = static_cast<std::uint8_t>(at(served_++));
        }
        return count;
    }

private:
    std::uint64_t size() const { return prefix_.size() + fillerCount_ + suffix_.size(); }
    char at(std::uint64_t i) const {
        if (i < prefix_.size()) return prefix_[i];
        if (i < prefix_.size() + fillerCount_) return filler_;
        return suffix_[i - prefix_.size() - fillerCount_];
    }
    std::string prefix_;
    char filler_;
    std::uint64_t fillerCount_;
    std::string suffix_;
    std::uint64_t served_ = 0;
};

Error errorOfLongText(LongTextSource source) {
    const auto translation = std::make_unique<MmlTranslation>();
    auto result = translateMml(source, *translation);
    EXPECT_FALSE(result.has_value());
    return result ? Error{} : result.error();
}

TEST(MmlTranslation, LinesOfAnyLengthAreReadWhole) {
    // Far past the 64 KiB pieces in which the source is read.
    const Error afterSpaces = errorOfLongText({"C", ' ', 200000, "h"});
    EXPECT_EQ(afterSpaces.number, 1);
    EXPECT_EQ(afterSpaces.line(), 1);
    EXPECT_EQ(afterSpaces.column(), 200002);

    const Error afterComment = errorOfLongText({";", 'x', 20'000'000, "\r\nC\r\nO7"});
    EXPECT_EQ(afterComment.number, 3);
    EXPECT_EQ(afterComment.line(), 3);
    EXPECT_EQ(afterComment.column(), 3);

    // A digit run of 100000 zeros is an octave of 3, and one of 100000 nines
    // the largest single.
    const Error afterZeros = errorOfLongText({"O", '0', 100000, "3C9"});
    EXPECT_EQ(afterZeros.number, 10);
    EXPECT_EQ(afterZeros.column(), 100005);
    const Error afterNines = errorOfLongText({"O", '9', 100000, ""});
    EXPECT_EQ(afterNines.number, 3);
    EXPECT_EQ(afterNines.text.substr(afterNines.text.size() - 40), " 340282346638528859811704183484516925440");
}

TEST(MmlTranslation, AFailedReadIsTheOutcome) {
    // The scan would accept what it read, or refuse the cut-off L.
    for (const std::string_view text : {"C4 D4", "L"}) {
        fake::FailingSource source(text);
        const auto translation = std::make_unique<MmlTranslation>();
        const auto result = translateMml(source, *translation);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().kind, Error::Kind::System);
        EXPECT_EQ(result.error().number, EIO);
    }
}

}  // namespace
}  // namespace tone

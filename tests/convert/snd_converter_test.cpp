/*
 * Checks the conversion of an SND file to MML text and a MIDI track, along with the errors that
 * stop it. An SND file holds the tune twice, in two streams that are read side by side, so `Tune`
 * appends each record to both in the same order and `file()` joins them. Most tests pass that file
 * to `convertFile` and compare the text, the track and the result it returns; those that need
 * their own sink or track builder call `convertSnd` directly. The class given to `sound` must
 * match the last tempo record added, or be 0 where none was, since the same length has other codes
 * in the other class.
 */
#include "convert/snd_converter.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "common/cp932.h"
#include "common/texts.h"
#include "snd/code_tables.h"
#include "common/note_lengths.h"
#include "tests/support/snd_fixture.h"
#include "tests/support/full_disk_sink.h"

namespace tone::test {
namespace {

// Tempo records of both classes (tempo 120, class 0; tempo 72, class 1).
const Bytes kTempo120_0 = {0x07, 0x00, 0x04, 0x00};
// The tempo is the word in bytes 2 and 3, low byte first: 78 00 is 120. Byte 0 gives the class,
// where 00 is class 0 and 02, as in `kTempo72_1`, is class 1.
const Bytes kTempo120_1 = {0x00, 0x00, 0x78, 0x00};
const Bytes kTempo72_0 = {0x07, 0x00, 0x09, 0x00};
const Bytes kTempo72_1 = {0x02, 0x00, 0x48, 0x00};

// A note or rest as the SND encoder writes it, in stream 0 and stream 1.
struct Sound {
    // The two can differ in size: a long sound takes several pairs in stream 0 but one pair in
    // stream 1. Positions in the two streams therefore drift apart.
    Bytes stream0, stream1;
};

// `k` indexes the length tables; 11 is a quarter, 14 a half and 17 a whole. Code 0x56 selects the
// rest table, any other code the note table.
Sound sound(std::uint8_t code, int tempoClass, int k) {
    const bool rest = code == 0x56;
    const LengthCode& entry = (rest ? restLengthCodes : noteLengthCodes)[tempoClass][k];
    Sound s;
    // Each continuation repeats the pitch code, because a chain holds only within one pitch. The
    // dotted half in WorkedExample is 4A 40 4A 38 here, against a single 4A 0F in stream 1.
    for (int i = 0; i < entry.continuations; ++i)
        s.stream0 += Bytes{code, rest ? LengthCode::kRestContinuation : LengthCode::kNoteContinuation};
    s.stream0 += Bytes{code, entry.last};
    s.stream1 = {code, entry.notation};
    return s;
}

// Builds the two streams record by record.
struct Tune {
    Bytes stream0, stream1;
    // Returning the tune itself allows chains on a temporary, such as `Tune().add(...).file()`.
    // The bytes come back by value, so they outlive that temporary.
    Tune& add(const Bytes& record0, const Bytes& record1) {
        stream0 += record0;
        stream1 += record1;
        return *this;
    }
    Tune& add(const Sound& s) { return add(s.stream0, s.stream1); }
    // The streams are kept without end marks, so closing them is left to `sndFile`. Tests of a
    // badly ended file write its bytes out by hand instead.
    Bytes file() const { return sndFile(stream0, stream1); }
};

// A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on to
// its next check. The error text is held in CP932 and is converted to compare with the UTF-8
// literals.
void expectSndError(const Conversion& c, int number, const std::string& text, std::int64_t pos0, std::int64_t pos1) {
    ASSERT_FALSE(c.result.has_value());
    EXPECT_EQ(c.result.error().kind, Error::Kind::Snd);
    EXPECT_EQ(c.result.error().number, number);
    EXPECT_EQ(cp932ToUtf8(c.result.error().text), text);
    EXPECT_EQ(c.result.error().pos0(), pos0);
    EXPECT_EQ(c.result.error().pos1(), pos1);
}

TEST(ConvertSnd, WorkedExample) {
    // Tempo 120; C quarter in octave 4; quarter rest; D+ eighth; C dotted half in octave 5.
    const Bytes file = sndFile({0x07, 0x00, 0x04, 0x00, 0x3E, 0x38, 0x56, 0x08, 0x41, 0x34, 0x4A, 0x40, 0x4A, 0x38},
                               {0x00, 0x00, 0x78, 0x00, 0x3E, 0x0A, 0x56, 0x6E, 0x41, 0x06, 0x4A, 0x0F});
    const auto reader = loaded(file);
    MmlTextBuffer sink;
    MidiTrackBuilder midi;
    ASSERT_TRUE(convertSnd(*reader, sink, midi).has_value());
    EXPECT_EQ(sink.text(), "T120 X0\r\nO4\r\nC4R4D+8>C2.\r\n");
    // The note number is the pitch code plus 22: 3E is 62, giving 84. A quarter is 480 ticks, of
    // which a note sounds four fifths, 384, or 83 00 as a variable-length number. The wait before
    // the next note is the silent 96 plus the rest's 480, so 576, or 84 40.
    EXPECT_EQ(bytesOf(midi.trackBytes()), (Bytes{
                                              0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // tempo 120 at 0
                                              0x00, 0x90, 0x54, 0x7F,                    // 84 on at 0
                                              0x83, 0x00, 0x90, 0x54, 0x00,              // off at 384
                                              0x84, 0x40, 0x90, 0x57, 0x7F,              // 87 on at 960
                                              0x81, 0x40, 0x90, 0x57, 0x00,              // off at 1152
                                              0x30, 0x90, 0x60, 0x7F,                    // 96 on at 1200
                                              0x89, 0x00, 0x90, 0x60, 0x00,              // off at 2352
                                              0x82, 0x20, 0xFF, 0x2F, 0x00,              // end at 2640
                                          }));
}

TEST(ConvertSnd, EmptyTune) {
    // Two end marks and the closing 1A are a valid tune. With no note there is no octave line, and
    // the track holds nothing but its end event.
    const Conversion c = convertFile({0xFF, 0xFF, 0xFF, 0xFF, 0x1A});
    ASSERT_TRUE(c.result.has_value());
    EXPECT_EQ(c.text, "");
    EXPECT_EQ(c.track, (Bytes{0x00, 0xFF, 0x2F, 0x00}));
}

TEST(ConvertSnd, EveryLengthOfNotesAndRestsInBothClasses) {
    // Each length once as a note and once as a rest, each followed by a
    // quarter rest, which must not be taken into a long rest before it.
    for (int tempoClass = 0; tempoClass < 2; ++tempoClass)
        for (int k = 0; k < kLengthCount; ++k) {
            SCOPED_TRACE(testing::Message() << "class " << tempoClass << ", k " << k);
            Tune tune;
            if (tempoClass == 0)
                tune.add(kTempo120_0, kTempo120_1);
            else
                tune.add(kTempo72_0, kTempo72_1);
            // The quarter rests after the note and after the rest show that neither sound swallows
            // its neighbour, and the D closes the last rest. It stays in octave 1, so no octave
            // mark appears.
            tune.add(sound(0x1A, tempoClass, k)).add(sound(0x56, tempoClass, 11));
            tune.add(sound(0x56, tempoClass, k)).add(sound(0x56, tempoClass, 11));
            tune.add(sound(0x1C, tempoClass, 11));
            const Conversion c = convertFile(tune.file());
            ASSERT_TRUE(c.result.has_value()) << c.result.error().number;
            const std::string name(lengthNames[k]);
            EXPECT_EQ(c.text, std::string(tempoClass == 0 ? "T120 X0" : "T72 X0") + "\r\nO1\r\nC" + name + "R4R" +
                                  name + "R4D4\r\n");

            // The track is built a second time straight from the length table, so an error in
            // decoding a length shows even if the text looks right. 0x1A is 26, hence note 48, and
            // 0x1C gives 50.
            MidiTrackBuilder expected;
            ASSERT_TRUE(expected.addTempo(tempoClass == 0 ? 120 : 72));
            ASSERT_TRUE(expected.addNote(48, noteLengthTable[k]));
            ASSERT_TRUE(expected.addRest(noteLengthTable[11]));
            ASSERT_TRUE(expected.addRest(noteLengthTable[k]));
            ASSERT_TRUE(expected.addRest(noteLengthTable[11]));
            ASSERT_TRUE(expected.addNote(50, noteLengthTable[11]));
            expected.addEndOfTrack();
            EXPECT_EQ(c.track, bytesOf(expected.trackBytes()));
        }
}

TEST(ConvertSnd, OctavesAndNoteNames) {
    struct Case {
        Bytes pitchCodes;
        std::string text;
        int firstNoteNumber;
    };
    // Each octave spans 12 codes, with C of octave 1 at 26. Code 62 is 36 higher, so going from
    // one to the other takes three marks; 25 lies in octave 0 and 85 in octave 5, hence five.
    const Case cases[] = {
        {{25}, "O0\r\nB4\r\n", 47},  // the lowest code: B below C of octave 1
        {{26}, "O1\r\nC4\r\n", 48},
        {{74}, "O5\r\nC4\r\n", 96},
        {{75}, "O5\r\nC+4\r\n", 97},  // codes 75 to 85: tonewright writes them for octave 5
        {{85}, "O5\r\nB4\r\n", 107},
        {{26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37}, "O1\r\nC4C+4D4D+4E4F4F+4G4G+4A4A+4B4\r\n", 48},
        {{37, 38}, "O1\r\nB4>C4\r\n", 59},
        {{26, 62}, "O1\r\nC4>>>C4\r\n", 48},
        {{62, 26}, "O4\r\nC4<<<C4\r\n", 84},
        {{25, 85}, "O0\r\nB4>>>>>B4\r\n", 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tune tune;
        for (const std::uint8_t code : c.pitchCodes) tune.add(sound(code, 0, 11));
        const Conversion conversion = convertFile(tune.file());
        ASSERT_TRUE(conversion.result.has_value());
        EXPECT_EQ(conversion.text, c.text);
        ASSERT_GE(conversion.track.size(), 4u);
        // With no tempo record the track opens with a delta of 00, then 90 and the note number,
        // which puts the number at index 2. The size check before it keeps the index in range.
        EXPECT_EQ(conversion.track[2], c.firstNoteNumber);
    }
}

TEST(ConvertSnd, LinesOfAbout70Bytes) {
    Tune tune;
    for (int i = 0; i < 36; ++i) tune.add(sound(0x1A, 0, 11));
    std::string line;
    for (int i = 0; i < 35; ++i) line += "C4";
    // The octave line stands alone and does not count. 35 times `C4` makes exactly 70 bytes, so
    // the line is closed before the 36th note.
    EXPECT_EQ(convertFile(tune.file()).text, "O1\r\n" + line + "\r\nC4\r\n");

    // The longest additions: a line of 69 bytes takes a note with octave marks whole.
    Tune wide;
    for (int i = 0; i < 17; ++i) wide.add(sound(0x1A, 0, 6)).add(sound(0x1A, 0, 6)).add(sound(0x56, 0, 6));
    wide.add(sound(0x4B, 0, 6)).add(sound(0x1A, 0, 6));
    const Conversion c = convertFile(wide.file());
    // Every line but the last holds 70 to 79 bytes: the line rule runs before
    // each record, so a line ends on the first addition past 69 bytes.
    EXPECT_EQ(c.text.substr(0, 4), "O1\r\n");
    // Skips the four bytes of `O1` and its line end, which is far shorter than the lines measured
    // below.
    std::size_t at = 4;
    while (at < c.text.size()) {
        const std::size_t end = c.text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        const std::size_t length = end - at;
        // The last line ends where the tune does and may have any length, so it is left out. The
        // upper bound is 69 bytes plus the ten of `>>>>C+16..`.
        if (end + 2 < c.text.size()) {
            EXPECT_GE(length, 70u);
            EXPECT_LE(length, 79u);
        }
        at = end + 2;
    }
    // Found only if the marks stay with their notes and no line end falls between the two.
    EXPECT_NE(c.text.find(">>>>C+16..<<<<C16.."), std::string::npos);
}

TEST(ConvertSnd, TempoLineStandsWhereTheTempoChanges) {
    // C4 D4, a change to class 1, then a class-1 quarter note and rest.
    Tune tune;
    // The tempo record closes the pending line, and the lengths after it are read with class 1.
    // The octave carries over, so E follows without a new `O1`.
    tune.add(sound(0x1A, 0, 11)).add(sound(0x1C, 0, 11)).add(kTempo72_0, kTempo72_1);
    tune.add(sound(0x1E, 1, 11)).add(sound(0x56, 1, 11));
    const Conversion c = convertFile(tune.file());
    ASSERT_TRUE(c.result.has_value());
    EXPECT_EQ(c.text, "O1\r\nC4D4\r\nT72 X0\r\nE4R4\r\n");
}

TEST(ConvertSnd, OctaveLineComesBeforeRestsStillPending) {
    Tune tune;
    // Rests need no octave, so they wait in the line until the first note. Code 0x32 is 50, or 26
    // + 24, so `O3` is written ahead of them; a tune of rests alone gets no octave line.
    tune.add(sound(0x56, 0, 11)).add(sound(0x56, 0, 17)).add(sound(0x32, 0, 7));
    EXPECT_EQ(convertFile(tune.file()).text, "O3\r\nR4R1C8\r\n");
    Tune rests;
    rests.add(sound(0x56, 0, 11)).add(sound(0x56, 0, 9)).add(sound(0x56, 0, 17));
    EXPECT_EQ(convertFile(rests.file()).text, "R4R8.R1\r\n");
}

TEST(ConvertSnd, TempoWordsAreWrittenInFull) {
    Tune tune;
    tune.add({0x07, 0x00, 0x01, 0x00}, {0x02, 0x00, 0x25, 0x06});  // 1573, class 1
    tune.add({0x07, 0x00, 0x02, 0x00}, {0x00, 0x00, 0x40, 0x01});  // 320 with class byte 0
    const Conversion c = convertFile(tune.file());
    ASSERT_TRUE(c.result.has_value());
    EXPECT_EQ(c.text, "T1573 X0\r\nT320 X0\r\n");
    // The events hold microseconds per quarter: 60,000,000 / 1573 is 38143.67, rounded to 38144 or
    // 00 95 00, and 60,000,000 / 320 is 187500 or 02 DC 6C. Both stand at delta 0, as no sound
    // separates them.
    EXPECT_EQ(c.track, (Bytes{0x00, 0xFF, 0x51, 0x03, 0x00, 0x95, 0x00, 0x00, 0xFF, 0x51, 0x03, 0x02, 0xDC, 0x6C, 0x00,
                              0xFF, 0x2F, 0x00}));
}

TEST(ConvertSnd, ErrorsKeepTheLinesWrittenBeforeThem) {
    std::string line;
    for (int i = 0; i < 35; ++i) line += "C4";
    Tune longLine;
    for (int i = 0; i < 36; ++i) longLine.add(sound(0x1A, 0, 11));

    struct Case {
        const char* name;
        Bytes file;
        int number;
        std::string errorText;
        // Byte offsets in each stream. A bad length is reported after its pair has been read: 4
        // bytes of tempo plus 2 give 6. An unknown code or refused tempo is reported at the start
        // of its record: after R1 and a tempo that is 4 + 4 = 8 in stream 0, but 2 + 4 = 6 in
        // stream 1.
        std::int64_t pos0, pos1;
        // Holds only finished lines; whatever was still pending when the error came is lost.
        std::string text;
    };
    // The first note's octave line goes out before its length is checked, so `O1` remains even
    // when that very note is refused.
    const Case cases[] = {
        {"single zero byte", {0x00}, 1, "不正なファイルです[0]", 0, 0, ""},
        {"bad length of the first note: its octave line stays",
         Tune().add(kTempo120_0, kTempo120_1).add({0x1A, 0x39}, {0x1A, 0x0A}).file(), 10, "未対応の音長です", 6, 6,
         "T120 X0\r\nO1\r\n"},
        {"a class-0 code in class 1", Tune().add(kTempo72_0, kTempo72_1).add(sound(0x1A, 0, 11)).file(), 10,
         "未対応の音長です", 6, 6, "T72 X0\r\nO1\r\n"},
        {"bad rest after a line: the pending note is lost", Tune(longLine).add({0x56, 0x38}, {0x56, 0x6E}).file(), 10,
         "未対応の音長です", 74, 74, "O1\r\n" + line + "\r\n"},
        {"refused tempo writes nothing of its own",
         Tune().add(sound(0x1A, 0, 11)).add(kTempo120_0, {0x03, 0x00, 0x78, 0x00}).file(), 2, "不正なテンポです", 2, 2,
         "O1\r\n"},
        {"bad record code after a tempo line",
         Tune().add(sound(0x56, 0, 17)).add(kTempo120_0, kTempo120_1).add({0x70, 0x00, 0x04, 0x00}, kTempo120_1).file(),
         1, "不正なファイルです[70]", 8, 6, "R1\r\nT120 X0\r\n"},
        // Chained across a different pitch: 40 then 11 is no code.
        {"chain broken by another pitch", Tune().add({0x1A, 0x40, 0x1B, 0x30}, {0x1A, 0x11}).file(), 10,
         "未対応の音長です", 2, 2, "O1\r\n"},
        {"three FF where stream 0 ends",
         {0x1A, 0x38, 0xFF, 0xFF, 0xFF, 0x1A, 0x0A, 0xFF, 0xFF, 0x1A},
         10,
         "未対応の音長です",
         2,
         2,
         "O1\r\n"},
        {"stream 0 without end mark", {0x1A, 0x38}, 10, "未対応の音長です", 2, 2, "O1\r\n"},
        // B+ of octave 5 has the rest code as its pitch code, and a note's length bytes.
        {"B+ of octave 5", Tune().add(sound(0x56, 0, 11)).add({0x56, 0x38}, {0x56, 0x0A}).file(), 10,
         "未対応の音長です", 4, 4, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Conversion conversion = convertFile(c.file);
        expectSndError(conversion, c.number, c.errorText, c.pos0, c.pos1);
        EXPECT_EQ(conversion.text, c.text);
    }
}

TEST(ConvertSnd, ErrorReportNamesTheCodeAndBothPositions) {
    // The whole rest takes two pairs in stream 0 and one in stream 1, so the positions are 4 and
    // 2. This makes a swap of the two visible in the report, whose lines are parted by a bare CR.
    const Conversion c = convertFile(Tune().add(sound(0x56, 0, 17)).add({0xAB, 0x00}, {0xAB, 0x00}).file());
    ASSERT_FALSE(c.result.has_value());
    EXPECT_EQ(cp932ToUtf8(reportText(c.result.error())), "不正なファイルです[AB]\rNo. 1\r前: 4\r後: 2");
}

TEST(ConvertSnd, RestsAfterLongClass0RestsReadBack) {
    // R2R4, R1R4 and R1.R8 in class 0, each pair ending on 56 00 56 xx.
    Tune tune;
    // Here a complete long rest is followed by another 56 pair, which has to start a new rest
    // rather than lengthen the one before.
    tune.add(sound(0x56, 0, 14)).add(sound(0x56, 0, 11));
    tune.add(sound(0x56, 0, 17)).add(sound(0x56, 0, 11));
    tune.add(sound(0x56, 0, 18)).add(sound(0x56, 0, 7));
    tune.add(sound(0x56, 0, 14)).add(sound(0x56, 0, 14)).add(sound(0x56, 0, 17));
    const Conversion c = convertFile(tune.file());
    ASSERT_TRUE(c.result.has_value());
    EXPECT_EQ(c.text, "R2R4R1R4R1.R8R2R2R1\r\n");
}

TEST(ConvertSnd, RefusesToCutTheMidiTrackShort) {
    // A track that the caller has filled already: the first note that does
    // not fit stops the conversion after its record.
    auto midi = std::make_unique<MidiTrackBuilder>();
    while (midi->addNote(60, noteLengthTable[11])) {
    }
    // The rest still passes on the full track and the note is what fails, after two records of 2
    // bytes, so both positions are 4. `O1` is already written by then, while the pending `R4` is
    // lost.
    const auto reader = loaded(Tune().add(sound(0x56, 0, 11)).add(sound(0x1A, 0, 11)).file());
    MmlTextBuffer sink;
    const auto result = convertSnd(*reader, sink, *midi);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().number, 11);
    EXPECT_EQ(cp932ToUtf8(result.error().text), "データが大きすぎます[SMF]");
    EXPECT_EQ(result.error().pos0(), 4);
    EXPECT_EQ(result.error().pos1(), 4);
    EXPECT_EQ(sink.text(), "O1\r\n");
}

TEST(ConvertSnd, StopsWhenALineCannotBeWritten) {
    // A single rest stays pending until the tune ends, so this covers the write of the last line.
    // The error carries the system's error number and is of kind System, not Snd.
    const auto reader = loaded(Tune().add(sound(0x56, 0, 11)).file());
    fake::FullDiskSink sink;
    MidiTrackBuilder midi;
    const auto result = convertSnd(*reader, sink, midi);
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error().kind, Error::Kind::System);
    EXPECT_EQ(result.error().number, ENOSPC);
}

}  // namespace
}  // namespace tone::test

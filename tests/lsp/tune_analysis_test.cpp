#include "lsp/tune_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/mml_run.h"

namespace tone::lsp {
namespace {

const Diagnostic* firstOf(const TuneAnalysis& tune, Severity severity) {
    for (const Diagnostic& each : tune.diagnostics())
        if (each.severity == severity) return &each;
    return nullptr;
}

TEST(TuneAnalysis, PlacesTheErrorInUtf16UnitsAfterWideCharacters) {
    // Line 2 (from 0) is "C ＣD": the full-width C is byte 2 and unit 2;
    // a comment with an emoji before it changes nothing of that line.
    const TuneAnalysis tune("; 🎵 ド\nT120\nC ＣD\n");
    const Diagnostic* error = firstOf(tune, Severity::Error);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->number, 1);
    EXPECT_EQ(error->range, (Range{{2, 2}, {2, 3}}));
    ASSERT_EQ(error->fixes.size(), 1u);
    EXPECT_EQ(error->fixes[0].newText, "C");
    EXPECT_FALSE(error->notes.empty());
}

TEST(TuneAnalysis, OffersTheFixOfEachRepairableFault) {
    struct Case {
        const char* text;
        Range range;
        std::string newText;
    };
    const std::vector<Case> cases = {
        {"T100 C\n", {{0, 0}, {0, 4}}, "T96"},  // a tempo to its row, at the whole word
        {"t100 C\n", {{0, 0}, {0, 4}}, "t96"},  // in the author's case
        {"C\tD\n", {{0, 1}, {0, 2}}, " "},      // a tab
        {"O2 Ｄ\n", {{0, 3}, {0, 4}}, "D"},     // a full-width letter
        {"O2 C ４\n", {{0, 5}, {0, 6}}, "4"},   // a full-width digit
        {"O7 C\n", {{0, 0}, {0, 2}}, "O5"},     // an octave above 5
        {"C o C\n", {{0, 2}, {0, 3}}, "o1"},    // O alone is octave 0
        {"O5 C > C\n", {{0, 5}, {0, 6}}, ""},   // a step out of range
        {"O1 C < C\n", {{0, 5}, {0, 6}}, ""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        const TuneAnalysis tune(each.text);
        const std::vector<Fix> fixes = tune.fixesIn({{0, 0}, {0, 99}});
        ASSERT_EQ(fixes.size(), 1u);
        EXPECT_EQ(fixes[0].range, each.range);
        EXPECT_EQ(fixes[0].newText, each.newText);
    }
    // Only the fixes of the diagnostics the range touches.
    EXPECT_TRUE(TuneAnalysis("C D\nT100 C\n").fixesIn({{0, 0}, {0, 1}}).empty());
}

TEST(TuneAnalysis, HoverSaysWhatIsWrittenAndWhatTheHandheldPlays) {
    const TuneAnalysis tune("T100 O2 L8\nC D4. R16\n");
    struct Case {
        Position at;
        Range range;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {{0, 2}, {{0, 0}, {0, 4}}, {"**T100**", "row T96", "MIDI file plays 100", "stream 0: `07 00 05 00`"}},
        {{1, 0}, {{1, 0}, {1, 1}}, {"**C**", "MIDI note 60", "4 units", "5/64 s", "0.312 s", "from 0:00.00"}},
        {{1, 4}, {{1, 2}, {1, 5}}, {"**D4.**", "MIDI note 62", "12 units", "from 0:00.31"}},
        {{1, 8}, {{1, 6}, {1, 9}}, {"**R16**", "rest", "2 units", "stream 0: `56 02`"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.says.front());
        const auto shown = tune.hover(each.at);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->range, each.range);
        for (const std::string& part : each.says)
            EXPECT_NE(shown->markdown.find(part), std::string::npos) << shown->markdown;
    }
    EXPECT_FALSE(tune.hover({0, 5}));  // O is no event, and no length
    EXPECT_FALSE(tune.hover({1, 1}));  // nor a space
}

TEST(TuneAnalysis, HoverOnALengthSaysHowANoteOfItPlaysThere) {
    // Before any tempo, and in each class: a quarter is 8 units in class 0
    // (T120, 4/64 s each) and 6 in class 1 (T72, 9/64 s each); a
    // double-dotted eighth 5 in class 1, as long as a dotted eighth.
    const TuneAnalysis tune("L4 C\nT72 L4 C\nL8.. C\nL3 R4\n");
    struct Case {
        Position at;
        std::vector<std::string> says;
    };
    const std::vector<Case> cases = {
        {{0, 0}, {"**L4**", ", 4\n", "8 units at T120 (tempo class 0)", "0.500 s"}},
        {{1, 5}, {"**L4**", "6 units at T72 (tempo class 1)", "0.844 s"}},
        {{2, 2}, {"**L8..**", ", 8..\n", "5 units at T72"}},
        {{3, 1}, {"**L3**", "refused with error 10"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.says.front());
        const auto shown = tune.hover(each.at);
        ASSERT_TRUE(shown);
        for (const std::string& part : each.says)
            EXPECT_NE(shown->markdown.find(part), std::string::npos) << shown->markdown;
    }
}

TEST(TuneAnalysis, ShowsTheTunesFiguresOnlyWhenItConverts) {
    const TuneAnalysis tune("T120 C\n");
    const Diagnostic* figures = firstOf(tune, Severity::Information);
    ASSERT_NE(figures, nullptr);
    EXPECT_EQ(figures->message,
              "stream 0: 8 of 2049 bytes (0%), stream 1: 8 of 2049 bytes (0%); plays 0:00.50 on the handheld, "
              "0:00.50 in the MIDI file");
    const TuneAnalysis refused("T120 C ?\n");
    EXPECT_EQ(firstOf(refused, Severity::Information), nullptr);
}

std::vector<std::uint8_t> midiOf(const char* text) {
    const std::string bytes(text);
    return runMml(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())).midi;
}

TEST(TuneAnalysis, PlaysFromHereAsATuneThatStartsThere) {
    struct Case {
        const char* text;
        Position at;
        const char* same;  // the tune that plays the same MIDI file
    };
    const std::vector<Case> cases = {
        {"T150 C D E\n", {0, 7}, "T150 D E\r\n"},
        {"T150 C R4 D E\n", {0, 7}, "T150 D E\r\n"},       // on a rest: from the note after it
        {"T150 C\nT80 D R E\n", {1, 4}, "T80 D R E\r\n"},  // the tempo in force then
        {"C D\n", {0, 2}, "D\r\n"},                        // no tempo yet
        {"T150 C D\n", {0, 0}, "T150 C D\r\n"},            // before the first note
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.text);
        EXPECT_EQ(TuneAnalysis(each.text).midiFrom(each.at), midiOf(each.same));
    }
    EXPECT_FALSE(TuneAnalysis("C D R\n").midiFrom({0, 4}));  // nothing sounds from there
    EXPECT_FALSE(TuneAnalysis("C D ?\n").midiFrom({0, 0}));  // an error
}

}  // namespace
}  // namespace tone::lsp

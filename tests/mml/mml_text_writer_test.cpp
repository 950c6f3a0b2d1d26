/*
 * Checks what MmlTextWriter sends to its sink and when. Notes, rests and octave marks gather as
 * pending text, which goes out as a line through writeLineIfLong, a tempo line or finish, while an
 * octave line goes out at once. A sink that refuses writes shows that the error number reaches the
 * caller.
 */
#include "mml/mml_text_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include "tests/support/full_disk_sink.h"

namespace tone {
namespace {

TEST(MmlTextWriter, PendingTextBecomesALineOnceLongerThan69Bytes) {
    MmlTextBuffer sink;
    MmlTextWriter writer(sink);
    // The last call in the loop sees 34 notes, 68 bytes, so nothing is written yet; the 35th note
    // makes it 70.
    for (int i = 0; i < 35; ++i) {
        ASSERT_TRUE(writer.writeLineIfLong().has_value());
        writer.addNote("C", "4");
    }
    // 70 bytes wait; the rule runs before the next record, not after this one.
    EXPECT_EQ(sink.text(), "");
    ASSERT_TRUE(writer.writeLineIfLong().has_value());
    const std::string line = [] {
        std::string text;
        for (int i = 0; i < 35; ++i) text += "C4";
        return text;
    }();
    EXPECT_EQ(sink.text(), line + "\r\n");
    EXPECT_EQ(writer.pendingText(), "");
    // 69 bytes stay pending.
    for (int i = 0; i < 23; ++i) writer.addRest("2.");
    ASSERT_TRUE(writer.writeLineIfLong().has_value());
    EXPECT_EQ(writer.pendingText().size(), 69u);
    ASSERT_TRUE(writer.finish().has_value());
    // The first line is 70 bytes and the second 23 * 3 = 69, each with a two-byte line end.
    EXPECT_EQ(sink.text().size(), line.size() + 2 + 69 + 2);
}

TEST(MmlTextWriter, TempoLineFollowsThePendingTextOctaveLineDoesNot) {
    MmlTextBuffer sink;
    MmlTextWriter writer(sink);
    writer.addRest("8");
    ASSERT_TRUE(writer.writeOctaveLine(4).has_value());
    writer.addOctaveMarks(OctaveStep::Up, 2);
    writer.addNote("D+", "16..");
    writer.addOctaveMarks(OctaveStep::Down, 1);
    writer.addNote("B", "1.");
    ASSERT_TRUE(writer.writeTempoLine(65535).has_value());
    // Nothing is pending by now, so no empty line comes between the two tempo lines.
    ASSERT_TRUE(writer.writeTempoLine(4).has_value());
    ASSERT_TRUE(writer.finish().has_value());
    EXPECT_EQ(sink.text(), "O4\r\nR8>>D+16..<B1.\r\nT65535 X0\r\nT4 X0\r\n");
}

TEST(MmlTextWriter, WritesNothingWhenNothingIsLeft) {
    MmlTextBuffer sink;
    MmlTextWriter writer(sink);
    ASSERT_TRUE(writer.writeLineIfLong().has_value());
    ASSERT_TRUE(writer.finish().has_value());
    EXPECT_EQ(sink.text(), "");
}

TEST(MmlTextWriter, PassesOnAFailedWrite) {
    fake::FullDiskSink sink;
    MmlTextWriter writer(sink);
    EXPECT_EQ(writer.writeOctaveLine(1).error().number, ENOSPC);
    writer.addRest("4");
    EXPECT_EQ(writer.writeTempoLine(120).error().number, ENOSPC);
    // finish writes nothing when no text waits, so a rest is needed for it to meet the full disk.
    writer.addRest("4");
    EXPECT_EQ(writer.finish().error().number, ENOSPC);
}

}  // namespace
}  // namespace tone

// Tests of the binary fields: little-endian bytes of every width, the 81-byte text field with
// its cut and warning, and short reads.
#include "kernel/common/BinaryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "foundation/Globals.h"
#include "foundation/tests/support/ScratchLog.h"

namespace {

// Writes one field of each numeric width, compares the raw bytes, then reads the same bytes back
// in the same order. Fields carry no tags, so reader and writer must agree on that order.
TEST(BinaryStream, LittleEndianFields)
{
    std::ostringstream out;
    CBinWriter writer(out);
    writer.U8(0xAB);
    writer.I16(-2);
    writer.I32(0x01020304);
    writer.I64(-4000000001LL);
    writer.Single(1.0F);
    writer.Double(-2.0);
    EXPECT_TRUE(writer.Good());
    // Pieces containing zero bytes are given an explicit length, as a plain literal would end at
    // its first zero. The 64-bit value lies outside the 32-bit range, so a truncated write would
    // show; -2 as 16 bits is 0xFFFE, stored FE FF.
    const std::string expected = std::string("\xAB") + "\xFE\xFF" + "\x04\x03\x02\x01" +
                                 "\xFF\xD7\x94\x11\xFF\xFF\xFF\xFF" +
                                 std::string("\x00\x00\x80\x3F", 4) +
                                 std::string("\x00\x00\x00\x00\x00\x00\x00\xC0", 8);
    EXPECT_EQ(out.str(), expected);

    std::istringstream in(out.str());
    CBinReader reader(in);
    uint8_t u8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    int64_t i64 = 0;
    float f = 0.0F;
    double d = 0.0;
    ASSERT_TRUE(reader.U8(u8) && reader.I16(i16) && reader.I32(i32) && reader.I64(i64) &&
                reader.Single(f) && reader.Double(d));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, 0x01020304);
    EXPECT_EQ(i64, -4000000001LL);
    EXPECT_EQ(f, 1.0F);
    EXPECT_EQ(d, -2.0);
    // The 27 bytes are used up, so a further read must return false and leave the variable as it
    // was.
    EXPECT_FALSE(reader.U8(u8));
    EXPECT_EQ(u8, 0xAB);
}

// The field is 81 bytes wide whatever the text, so 80 characters fit with one closing zero and the
// 81st is cut.
TEST(BinaryStream, TextFieldIsCutTo80WithAWarning)
{
    test_support::ScratchLog log("binary-stream");
    struct Row {
        const char* name;
        std::string text;
        std::string stored;
        int warnings;
    };
    const Row rows[] = {
        {"empty", "", "", 0},
        {"Windows-1252 as held", "Sch\xFCtzenhaus", "Sch\xFCtzenhaus", 0},
        {"80 characters", std::string(80, 'a'), std::string(80, 'a'), 0},
        {"81 characters", std::string(80, 'b') + "c", std::string(80, 'b'), 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The warning counter is global and would otherwise carry over from the row before.
        gClearWarnCounts();
        std::ostringstream out;
        CBinWriter writer(out);
        writer.Text81(row.text);
        const std::string bytes = out.str();
        ASSERT_EQ(bytes.size(), 81u);
        // The rest of the field is filled with zeros: the empty text gives 81 of them, 80
        // characters give one.
        EXPECT_EQ(bytes, row.stored + std::string(81 - row.stored.size(), '\0'));
        EXPECT_EQ(gWarnCountRemaining.load(), row.warnings);
        std::istringstream in(bytes);
        CBinReader reader(in);
        std::string read;
        ASSERT_TRUE(reader.Text81(read));
        EXPECT_EQ(read, row.stored);
    }
    // The log shows the text before the cut, with its 81st character, so the user can see what was
    // lost.
    EXPECT_NE(log.LogText().find("Zu langer string: " + std::string(80, 'b') + "c"),
              std::string::npos);
    // One byte short of the field: the read fails and must not hand over the 80 characters it
    // could get.
    std::istringstream shortField(std::string(80, 'x'));
    CBinReader reader(shortField);
    std::string read = "kept";
    EXPECT_FALSE(reader.Text81(read));
    EXPECT_EQ(read, "kept");
}

} // namespace

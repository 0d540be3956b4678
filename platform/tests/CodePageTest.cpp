// Tests of the code-page tables against the published Windows-1252 and CP850 code pages,
// and of the UTF-8 conversions (round trips, ill-formed input, characters the page lacks).
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// Pins the Windows-1252, UTF-8, CP850 and upper-casing conversions with fixed rows and with loops
// over all 256 byte values. The rows fix single values, while the loops check what samples cannot:
// that bytes come back unchanged, that lengths are kept and how many bytes change. Rows run under
// SCOPED_TRACE, so a failure names its row. The tests share only the constant table of rows and
// depend on no order.
struct ByteRow {
    const char* name;
    unsigned char byte;
    char32_t unicode;
};

// The five unassigned bytes map to the control character of the same number, 0x81 to U+0081, so
// they too have a code point and convert back without loss.
const ByteRow kCp1252Rows[] = {
    {"NUL", 0x00, 0x0000},
    {"A", 0x41, 0x0041},
    {"DEL", 0x7F, 0x007F},
    {"euro", 0x80, 0x20AC},
    {"unassigned 0x81", 0x81, 0x0081},
    {"low quote", 0x82, 0x201A},
    {"f hook", 0x83, 0x0192},
    {"ellipsis", 0x85, 0x2026},
    {"S caron", 0x8A, 0x0160},
    {"OE", 0x8C, 0x0152},
    {"unassigned 0x8D", 0x8D, 0x008D},
    {"Z caron", 0x8E, 0x017D},
    {"unassigned 0x8F", 0x8F, 0x008F},
    {"unassigned 0x90", 0x90, 0x0090},
    {"right single quote", 0x92, 0x2019},
    {"en dash", 0x96, 0x2013},
    {"em dash", 0x97, 0x2014},
    {"trade mark", 0x99, 0x2122},
    {"unassigned 0x9D", 0x9D, 0x009D},
    {"Y diaeresis", 0x9F, 0x0178},
    {"no-break space", 0xA0, 0x00A0},
    {"diaeresis", 0xA8, 0x00A8},
    {"degree", 0xB0, 0x00B0},
    {"A diaeresis", 0xC4, 0x00C4},
    {"sharp s", 0xDF, 0x00DF},
    {"a diaeresis", 0xE4, 0x00E4},
    {"u diaeresis", 0xFC, 0x00FC},
    {"y diaeresis", 0xFF, 0x00FF},
};

} // namespace

TEST(CodePage, Cp1252ToUnicodeMatchesThePublishedTable)
{
    for (const ByteRow& row : kCp1252Rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Cp1252ToUnicode(row.byte), row.unicode);
        EXPECT_EQ(UnicodeToCp1252(row.unicode), row.byte);
    }
}

TEST(CodePage, EveryByteRoundTripsThroughUnicodeAndUtf8)
{
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(UnicodeToCp1252(Cp1252ToUnicode(static_cast<unsigned char>(b))), b) << b;
        // The string starts with a NUL byte, so a conversion that stopped at a terminator would
        // fail the comparison below.
        all += static_cast<char>(b);
    }
    std::string back;
    EXPECT_TRUE(Utf8ToCp1252(Cp1252ToUtf8(all), back));
    EXPECT_EQ(back, all);
}

TEST(CodePage, UnicodeTheCodePageLacksHasNoByte)
{
    EXPECT_EQ(UnicodeToCp1252(0x0100), -1);   // A macron
    // U+0081 has a byte but U+0080 has none: byte 0x80 is taken by the euro sign, so passing
    // U+0080 through would turn it into a euro.
    EXPECT_EQ(UnicodeToCp1252(0x0080), -1);   // C1 control where the euro sign stands
    EXPECT_EQ(UnicodeToCp1252(0x2500), -1);   // box drawing
    EXPECT_EQ(UnicodeToCp1252(0x1F600), -1);  // outside the BMP
}

TEST(CodePage, Cp1252ToUtf8EncodesEachLength)
{
    EXPECT_EQ(Cp1252ToUtf8("abc"), "abc");
    // 0xE4 is binary 11 100100: the upper two bits go into the lead byte C3, the lower six into
    // the continuation byte A4.
    EXPECT_EQ(Cp1252ToUtf8("L\xE4rm"), "L\xC3\xA4rm");
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC");
    EXPECT_EQ(Cp1252ToUtf8("\x81"), "\xC2\x81");
    // The explicit length keeps the NUL; built from the literal alone, both strings would be
    // empty.
    EXPECT_EQ(Cp1252ToUtf8(std::string("\0", 1)), std::string("\0", 1));
    EXPECT_EQ(Cp1252ToUtf8(""), "");
}

TEST(CodePage, Utf8ToCp1252ReportsWhatItCannotConvert)
{
    // The flag is the expected return value; the text is expected in the output even when the flag
    // is false.
    struct Row {
        const char* name;
        std::string utf8;
        bool exact;
        std::string cp1252;
    };
    // The number of question marks is part of the rule. A cut-off but valid beginning, E2 82,
    // gives one mark. C0, or E0 followed by 80, can begin no valid sequence, so each of those
    // bytes gets its own mark. Conversion then resumes at the next byte, which keeps the z in
    // "?z".
    const Row rows[] = {
        {"ascii", "Sch\xC3\xBCtzenhaus", true, "Sch\xFCtzenhaus"},
        {"euro and quotes", "\xE2\x82\xAC \xE2\x80\x99", true, "\x80 \x92"},
        {"character the page lacks", "a\xC4\x80z", false, "a?z"},
        {"outside the BMP", "\xF0\x9F\x98\x80", false, "?"},
        {"lone continuation byte", "a\x80z", false, "a?z"},
        {"overlong slash", "\xC0\xAF", false, "??"},
        {"overlong three bytes", "\xE0\x80\xAF", false, "???"},
        {"surrogate", "\xED\xA0\x80", false, "???"},
        {"truncated at the end", "a\xE2\x82", false, "a?"},
        {"truncated before ASCII", "\xE2\x82z", false, "?z"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, "????"},
        {"Latin-1 byte", "L\xE4rm", false, "L?rm"},
        {"empty", "", true, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::string out;
        EXPECT_EQ(Utf8ToCp1252(row.utf8, out), row.exact);
        EXPECT_EQ(out, row.cp1252);
        // The overload without an output argument must give the same text, replacements included,
        // but cannot tell that anything was lost.
        EXPECT_EQ(Utf8ToCp1252(row.utf8), row.cp1252);
    }
}

TEST(CodePage, Cp850MatchesThePublishedTable)
{
    struct Row {
        const char* name;
        std::string cp1252;
        std::string cp850;
    };
    // The last row splits its literals before the "e" because a hex escape takes every hex digit
    // that follows it, and "\xDFe" would be one escape.
    const Row rows[] = {
        {"ascii", "Abc 123", "Abc 123"},
        {"a diaeresis", "\xE4", "\x84"},
        {"e acute", "\xE9", "\x82"},
        {"u diaeresis", "\xFC", "\x81"},
        {"A diaeresis", "\xC4", "\x8E"},
        {"O diaeresis", "\xD6", "\x99"},
        {"U diaeresis", "\xDC", "\x9A"},
        {"sharp s", "\xDF", "\xE1"},
        {"degree", "\xB0", "\xF8"},
        {"diaeresis", "\xA8", "\xF9"},
        {"no-break space", "\xA0", "\xFF"},
        {"f hook", "\x83", "\x9F"},
        {"euro lacking", "\x80", "?"},
        {"en dash lacking", "\x96", "?"},
        {"unassigned byte lacking", "\x81", "?"},
        {"mixed", "Gr\xFC\xDF" "e \x80", "Gr\x81\xE1" "e ?"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Cp1252ToCp850(row.cp1252), row.cp850);
    }
}

TEST(CodePage, Cp850ToCp1252MapsBackAndMarksBoxDrawing)
{
    EXPECT_EQ(Cp850ToCp1252("\x84\x82\x81\x8E\x99\x9A\xE1"), "\xE4\xE9\xFC\xC4\xD6\xDC\xDF");
    EXPECT_EQ(Cp850ToCp1252("\xC4\xB3\xDB"), "???");  // box drawing and block
    EXPECT_EQ(Cp850ToCp1252("\xD5"), "?");            // dotless i
    EXPECT_EQ(Cp850ToCp1252("\x9F"), "\x83");         // f hook exists in both
}

TEST(CodePage, Cp850ConversionsKeepTheLengthAndRoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    const std::string oem = Cp1252ToCp850(all);
    const std::string back = Cp850ToCp1252(oem);
    // These must be assertions that stop the test: the loops below index both strings up to 255.
    ASSERT_EQ(oem.size(), all.size());
    ASSERT_EQ(back.size(), all.size());
    for (int b = 0; b < 256; ++b) {
        // A question mark in the output means a replacement, except for byte 0x3F, which is the
        // question mark itself.
        const bool lacking = oem[b] == '?' && b != '?';
        if (!lacking) {
            // Where char is signed, 0xE4 would compare as -28 instead of 228 without the cast.
            EXPECT_EQ(static_cast<unsigned char>(back[b]), b) << b;
        }
    }
    // Every Latin-1 letter of the upper half that CP850 holds survives: 0xA0..0xFF all do.
    for (int b = 0xA0; b < 256; ++b) {
        EXPECT_NE(oem[b], '?') << b;
    }
}

// Windows' upper-casing of the code page: the small letters with a capital in the code page
// become it, everything else stays (the sharp s, the micro sign and the division sign too).
TEST(CodePage, UpperCaseAnsiMapsTheSmallLettersOfTheCodePage)
{
    // Subtracting 0x20 is not enough: 0xFF would become 0xDF, the sharp s, instead of 0x9F, and
    // the division sign 0xF7 would become 0xD7.
    const struct {
        unsigned char in;
        unsigned char out;
    } rows[] = {{'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'{', '{'}, {0xE4, 0xC4}, {0xE0, 0xC0},
                {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF}, {0xB5, 0xB5}, {0x9A, 0x8A},
                {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xA8, 0xA8}, {0x8A, 0x8A}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.in));
        EXPECT_EQ(platform::UpperCaseAnsi(std::string(1, static_cast<char>(row.in))),
                  std::string(1, static_cast<char>(row.out)));
    }
    // Exactly 26 + 30 + 4 bytes change, and upper-casing twice changes nothing more.
    int changed = 0;
    // The 60 are a to z (26), 0xE0 to 0xFE without 0xF7 (30), and 0x9A, 0x9C, 0x9E and 0xFF (4).
    for (int b = 0; b < 256; ++b) {
        const std::string one(1, static_cast<char>(b));
        const std::string upper = platform::UpperCaseAnsi(one);
        changed += upper != one ? 1 : 0;
        EXPECT_EQ(platform::UpperCaseAnsi(upper), upper) << b;
    }
    EXPECT_EQ(changed, 60);
    EXPECT_EQ(platform::UpperCaseAnsi("L\xE4rmkarte"), "L\xC4RMKARTE");
}

// Tests of the text-field helpers and of the one number syntax of the library:
// failure positions, exact values, the decimal-comma retry and rounding into 32 bits.

#include "foundation/procs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"

namespace {

// A text, the position a parse reports for it (0 when the whole text is taken) and the
// value it leaves.
template <class T>
struct ParseRow {
    const char* name;
    std::string text;
    // Positions count from 1. A text that ends too early is reported one past its last character,
    // so "" gives 1 and "1e" gives 3.
    int32_t position;
    T value;
};

// `parse(text, value)` gives the position; the value starts as `start` for every row, so
// that a value left untouched shows.
template <class T, class Parse>
void ExpectParses(const std::vector<ParseRow<T>>& rows, T start, Parse parse)
{
    for (const ParseRow<T>& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew for each row, so that a result left over from the row before cannot pass for
        // this one.
        T value = start;
        // EXPECT rather than ASSERT, so that one failing row does not hide the rows after it; the
        // trace above names the row in the failure message.
        EXPECT_EQ(parse(row.text, value), row.position);
        EXPECT_EQ(value, row.value);
    }
}

TEST(procsTest, ParseNumberSyntax)
{
    // Blanks are taken before the number but not after it, and a TAB in neither place. A missing
    // mantissa counts as 0 as long as a point or an exponent is there, while a sign alone fails. A
    // number too small for a double becomes 0 and succeeds. One too large fails at the start of
    // the number, its sign included: " 1e999" gives 2 for the digit after the blank, "-1e400"
    // gives 1 for the minus.
    const std::vector<ParseRow<double>> rows = {
        {"integer", "42", 0, 42.0},
        {"exponent", "1e3", 0, 1000.0},
        {"upper-case exponent with sign", "1.5E+2", 0, 150.0},
        {"negative exponent", "25e-1", 0, 2.5},
        {"sign and fraction only", "-.5", 0, -0.5},
        {"plus sign", "+7", 0, 7.0},
        {"point without fraction", "5.", 0, 5.0},
        {"blanks before", "   3.25", 0, 3.25},
        {"lone point", ".", 0, 0.0},
        {"sign and point", "-.", 0, 0.0},
        {"exponent alone", "e5", 0, 0.0},
        {"below the double range", "1e-999", 0, 0.0},
        {"empty text", "", 1, 0.0},
        {"blanks only", "   ", 4, 0.0},
        {"lone minus", "-", 2, 0.0},
        {"lone plus", "+", 2, 0.0},
        {"two signs", "--5", 2, 0.0},
        {"blank after", "5 ", 2, 0.0},
        {"TAB before", "\t5", 1, 0.0},
        {"TAB after", "5\t", 2, 0.0},
        {"decimal comma", "1,5", 2, 0.0},
        {"leading comma", ",5", 1, 0.0},
        {"second point", "1.5.2", 4, 0.0},
        {"unit after", "5m", 2, 0.0},
        {"hexadecimal", "0x10", 2, 0.0},
        {"exponent without digits", "1e", 3, 0.0},
        {"exponent sign without digits", "1e+", 4, 0.0},
        {"letter in the exponent", "1ex", 3, 0.0},
        {"beyond the double range", " 1e999", 2, 0.0},
        {"beyond the range with a sign", "-1e400", 1, 0.0},
    };
    // No row expects -99, so the failing rows also prove that the parse writes 0 over the old
    // value. The start must be a double: T is deduced from the rows and from this argument, and a
    // plain -99 would make the two disagree and not compile.
    ExpectParses(rows, -99.0,
                 [](const std::string& text, double& value) { return ParseNumber(text, value); });
}

TEST(procsTest, ParseNumberIsExactAndIgnoresTheLocale)
{
    // The value is the double nearest to the decimal text: compare bit for bit.
    struct Row {
        std::string text;
        double value;
    };
    // These rows catch shortcuts in the conversion. The 1 with 400 zeros is beyond the double
    // range until its exponent of -400 is applied, so the range may be judged only for mantissa
    // and exponent together. The 30-digit integer does not fit into 64 bits, and leading zeros in
    // an exponent must not count as its size.
    const std::vector<Row> rows = {
        {"0.1", 0.1},
        {"123456789012345678901234567890", 123456789012345678901234567890.0},
        {"2.2250738585072014e-308", 2.2250738585072014e-308},
        {"1.7976931348623157e308", DBL_MAX},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"0.000000000000000000000000000001e30", 1.0},
        {"1" + std::string(400, '0') + "e-400", 1.0},
        {"1e000000000000000000000000002", 100.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        double value = 0.0;
        // ASSERT leaves the test at the first refused text, since comparing its value would tell
        // nothing more.
        ASSERT_EQ(ParseNumber(row.text, value), 0);
        EXPECT_EQ(value, row.value);
    }
    EXPECT_TRUE(SystemDecimalSeparatorIsDot());
}

TEST(procsTest, ParseIntSyntax)
{
    // The sign stands before the hexadecimal prefix. Overflow is reported at the digit that leaves
    // the range, not at the start as for ParseNumber: the twenty nines fail at 10, because nine of
    // them still fit and the tenth does not. "$80000000" is refused rather than wrapped to a
    // negative number, yet with a minus it is exactly INT32_MIN and valid.
    const std::vector<ParseRow<int32_t>> rows = {
        {"decimal", "123", 0, 123},
        {"leading zeros", "007", 0, 7},
        {"blanks and sign", "  -12", 0, -12},
        {"plus sign", "+5", 0, 5},
        {"0x prefix", "0x10", 0, 16},
        {"0X prefix, lower-case digits", "0Xff", 0, 255},
        {"dollar prefix", "$1F", 0, 31},
        {"x prefix", "x1f", 0, 31},
        {"X prefix", "X10", 0, 16},
        {"negative hexadecimal", "-$10", 0, -16},
        {"largest", "2147483647", 0, INT32_MAX},
        {"smallest", "-2147483648", 0, INT32_MIN},
        {"largest hexadecimal", "$7FFFFFFF", 0, INT32_MAX},
        {"smallest hexadecimal", "-$80000000", 0, INT32_MIN},
        {"overflow", "2147483648", 10, 0},
        {"negative overflow", "-2147483649", 11, 0},
        {"hexadecimal overflow", "$80000000", 9, 0},
        {"many digits", "99999999999999999999", 10, 0},
        {"empty text", "", 1, 0},
        {"lone minus", "-", 2, 0},
        {"prefix without digits", "$", 2, 0},
        {"0x without digits", "0x", 3, 0},
        {"decimal point", "1.0", 2, 0},
        {"exponent", "1e3", 2, 0},
        {"hexadecimal digit without prefix", "1F", 2, 0},
        {"blank after", "12 ", 3, 0},
        {"TAB before", "\t1", 1, 0},
    };
    ExpectParses(rows, int32_t{-99},
                 [](const std::string& text, int32_t& value) { return ParseInt(text, value); });
}

TEST(procsTest, TrimAndUpperCaseTouchOnlyTheirBytes)
{
    struct Row {
        const char* name;
        std::string text, trimmed, upper;
    };
    // The literals are split after "\x01" because a hexadecimal escape takes in every hexadecimal
    // digit that follows, here the a and b of the text. The row of low codes gives its length of
    // 5, since a string built from the bare literal would end at the leading zero byte.
    const std::vector<Row> rows = {
        {"blanks and controls at both ends", " \t\x01" "ab c\r\n", "ab c", " \t\x01" "AB C\r\n"},
        {"only codes up to 32", std::string("\0 \x1F \x20", 5), "", std::string("\0 \x1F \x20", 5)},
        {"empty", "", "", ""},
        // Code 160 (no-break space) and 127 are kept; umlauts keep their case.
        {"no-break space and DEL stay", "\xA0x\x7F", "\xA0x\x7F", "\xA0X\x7F"},
        {"umlauts unchanged", "\xE4rger \xFC", "\xE4rger \xFC", "\xE4RGER \xFC"},
        {"letters only", "Rmax_1z", "Rmax_1z", "RMAX_1Z"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Trim(row.text), row.trimmed);
        // Works on the untrimmed text, so the expected value keeps the blanks and controls at both
        // ends.
        EXPECT_EQ(UpperCase(row.text), row.upper);
    }
}

TEST(procsTest, TrimmedViewPointsIntoTheText)
{
    // A named string, because the view refers to its characters and must not outlive them.
    const std::string text = "\x01 key \r\n";
    const std::string_view view = TrimmedView(text);
    EXPECT_EQ(view, "key");
    // Equal addresses prove that nothing was copied: the key starts at index 2, after the control
    // character and the blank.
    EXPECT_EQ(view.data(), text.data() + 2);
    EXPECT_TRUE(TrimmedView(" \t").empty());
    EXPECT_TRUE(IsTrimChar(' '));
    EXPECT_TRUE(IsTrimChar('\0'));
    EXPECT_FALSE(IsTrimChar('\x7F'));
    // Where char is signed this character is -96, so a plain comparison with the blank would
    // wrongly trim it.
    EXPECT_FALSE(IsTrimChar('\xA0'));
}

TEST(procsTest, SameKeyFoldsOnlyAToZ)
{
    struct Row {
        const char* name;
        const char* a;
        const char* b;
        bool same;
    };
    // The folding matches UpperCase: bytes E4 and C4 stay different although they are the two
    // cases of one umlaut. Blanks count as part of the key, so a caller has to trim first.
    const Row rows[] = {
        {"case of a to z", "MaxThreads", "MAXTHREADS", true},
        {"umlaut kept on both sides", "Geb\xE4ude", "GEB\xE4UDE", true},
        {"umlaut case differs", "Geb\xE4ude", "GEB\xC4UDE", false},
        {"different lengths", "KEY", "KEY ", false},
        {"both empty", "", "", true},
        {"not trimmed", " a", "A", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SameKey(row.a, row.b), row.same);
    }
}

TEST(procsTest, SeparatorsAndComments)
{
    // The code is printed as a number because these characters would be invisible in a failure
    // message.
    for (const char c : {'\t', '\n', '\r', ' '}) EXPECT_TRUE(IsSpace(c)) << int(c);
    // The zero byte is no separator here although IsTrimChar accepts it; the two sets must not be
    // exchanged.
    for (const char c : {'\0', '\x0C', '\xA0', 'a'}) EXPECT_FALSE(IsSpace(c)) << int(c);

    struct Row {
        const char* name;
        std::string line;
        bool comment, comment2, comment3;
    };
    // The marks count only in the first column. IsComment accepts both marks and also lines that
    // are empty or blank, IsComment2 just the hash, and IsComment3 just the two slashes.
    const std::vector<Row> rows = {
        {"empty line", "", true, false, false},
        {"blanks only", "   \t", true, false, false},
        {"slashes", "// note", true, false, true},
        {"two slashes only", "//", true, false, true},
        {"blanks before slashes", "   // note", false, false, false},
        {"hash directly followed by text", "#text", true, true, false},
        {"blank before hash", " #text", false, false, false},
        {"single slash", "/", false, false, false},
        {"slash and text", "/x", false, false, false},
        {"data", "x 1", false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IsComment(row.line), row.comment);
        EXPECT_EQ(IsComment2(row.line), row.comment2);
        EXPECT_EQ(IsComment3(row.line), row.comment3);
    }
}

TEST(procsTest, FieldsFromWholeLine)
{
    struct Row {
        const char* name;
        std::string line;
        bool dropBlanks;
        Astring fields;
    };
    // Each TAB separates two fields, so two TABs give three empty fields and an empty line gives
    // one. Dropping blanks removes them inside a field too, " x y " becoming "xy", but touches no
    // other character.
    const std::vector<Row> rows = {
        {"blanks kept, last field trimmed", "a\tb \t c ", false, {"a", "b ", "c"}},
        {"blanks dropped", "a\tb \t c ", true, {"a", "b", "c"}},
        {"inner blanks dropped", " x y \tz", true, {"xy", "z"}},
        {"only the last field is trimmed", " x \t y ", false, {" x ", "y"}},
        {"empty line", "", false, {""}},
        {"TAB at the end", "a\t", false, {"a", ""}},
        {"TABs only", "\t\t", false, {"", "", ""}},
        {"other characters kept when dropping blanks", "a\x01 b\xA0", true, {"a\x01" "b\xA0"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FieldsFrom(row.line, row.dropBlanks), row.fields);
    }
}

TEST(procsTest, FieldsFromRange)
{
    struct Row {
        const char* name;
        int32_t first, count;
        bool dropBlanks;
        Astring fields;
    };
    const std::string line = "a \t b \tc ";
    // The result has as many entries as asked for, with empty ones for indexes outside the line,
    // before its start as well: first -1 and count 2 give "" and then field 0. Trimming belongs to
    // the last field of the line, not of the range, so field 0 asked for alone keeps its blank.
    const std::vector<Row> rows = {
        {"middle fields, last trimmed", 1, 2, false, {" b ", "c"}},
        {"beyond the line", 2, 3, false, {"c", "", ""}},
        {"all with blanks dropped", 0, 3, true, {"a", "b", "c"}},
        {"last field out of the range is not reached", 0, 1, false, {"a "}},
        {"count 0", 0, 0, false, {}},
        {"negative count", 0, -2, false, {}},
        {"first after the last field", 5, 2, false, {"", ""}},
        {"negative first", -1, 2, false, {"", "a "}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FieldsFrom(line, row.first, row.count, row.dropBlanks), row.fields);
    }
}

TEST(procsTest, FieldFromOneField)
{
    struct Row {
        const char* name;
        int32_t index;
        bool dropBlanks;
        std::string field;
    };
    const std::string line = "a\t b \t c ";
    // Unlike FieldsFrom, the last field keeps its blanks here, and an index outside the line gives
    // an empty text.
    const std::vector<Row> rows = {
        {"first", 0, false, "a"},
        {"inner field not trimmed", 1, false, " b "},
        {"blanks dropped", 1, true, "b"},
        {"last field not trimmed", 2, false, " c "},
        {"beyond the line", 5, false, ""},
        {"negative index", -1, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FieldFrom(line, row.index, row.dropBlanks), row.field);
    }
}

TEST(procsTest, FieldsNotEmptyFromAppends)
{
    Astring fields = {"kept"};
    // The four fields are trimmed before they are tested, so the empty one and the one with just a
    // blank and a control character both drop out. The blank inside "a b" stays.
    EXPECT_TRUE(FieldsNotEmptyFrom(" a b \t\t \x01\t c", fields));
    EXPECT_EQ(fields, (Astring{"kept", "a b", "c"}));
    EXPECT_FALSE(FieldsNotEmptyFrom("\t \t", fields));
    EXPECT_FALSE(FieldsNotEmptyFrom("", fields));
    // The two calls that returned false have added nothing.
    EXPECT_EQ(fields.size(), 3u);
}

TEST(procsTest, ReplaceAndSwap)
{
    EXPECT_EQ(ReplaceIn("a.b.c", '.', "::"), "a::b::c");
    EXPECT_EQ(ReplaceIn("a.b", '.', ""), "ab");
    EXPECT_EQ(ReplaceIn("abc", '.', "x"), "abc");
    // Both characters must change in one pass; replacing one after the other would turn them all
    // into the same character.
    EXPECT_EQ(SwapDecimalSeparator("1.000,5"), "1,000.5");
    EXPECT_EQ(SwapDecimalSeparator("abc"), "abc");
}

TEST(procsTest, ValueFromRetriesWithSwappedSeparators)
{
    // In "1.000,5" the first attempt fails at 6, the comma. The swapped "1,000.5" then fails at 2,
    // and this second position is the one reported.
    const std::vector<ParseRow<double>> rows = {
        {"point", "1.5", 0, 1.5},
        {"comma", "1,5", 0, 1.5},
        {"point and comma", "1.000,5", 2, 0.0},
        {"comma and point", "1,000.5", 6, 0.0},
        {"no number: position of the second attempt", "x", 1, 0.0},
    };
    ExpectParses(rows, -1.0, [](const std::string& text, double& value) {
        // Starts at a value no parse reports, so that a position left unwritten shows on success
        // too.
        int32_t position = -1;
        ValueFrom(text, value, position);
        return position;
    });

    int32_t number = -1;
    int32_t position = -1;
    ValueFrom("$1F", number, position);
    EXPECT_EQ(number, 31);
    EXPECT_EQ(position, 0);
    // Number and position still hold 31 and 0 from the call before, so the expected 0 and 2 prove
    // that a failure overwrites both.
    ValueFrom("1,5", number, position);
    EXPECT_EQ(number, 0);
    EXPECT_EQ(position, 2);
}

TEST(procsTest, IntFromRoundedRealGoesThroughSinglePrecision)
{
    struct Row {
        const char* name;
        std::string text;
        int32_t value;
    };
    // The text is rounded twice, first to single precision and then to an integer with halves
    // going to the even neighbour. So 1.4999999999 becomes 1.5 and then 2, and 16777217, halfway
    // between two singles, becomes 16777216. A text that is no number gives 0 without an
    // exception.
    const std::vector<Row> rows = {
        {"half to even down", "2.5", 2},
        {"half to even up", "3.5", 4},
        {"negative half", "-2.5", -2},
        {"no number", "abc", 0},
        // In single precision 1.4999999999 is 1.5 and 0.49999999999 is 0.5.
        {"single rounds up to a half", "1.4999999999", 2},
        {"single rounds to a half, then to even", "0.49999999999", 0},
        {"beyond 2^24", "16777217", 16777216},
        {"largest single below 2^31", "2147483520", 2147483520},
        {"smallest", "-2147483648", INT32_MIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IntFromRoundedReal(row.text), row.value);
    }
    // 2147483647 is 2^31 in single precision.
    for (const char* text : {"2147483647", "3e9", "-3e9", "1e39"}) {
        SCOPED_TRACE(text);
        // The range is checked after the rounding to single precision, so 2147483647 throws
        // although it would fit into 32 bits itself.
        EXPECT_THROW(IntFromRoundedReal(text), ERangeError);
    }
}

} // namespace

// Tests of the number formatter: "%g", "%f" and "%e" texts, padding, and the checked roundings.
// The expected texts are those the original wrote into parameter files and logs.

#include "base/Numbers.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "base/Exceptions.h"

namespace {

// Both formatters and roundings are probed with these. The formatters return the text of a
// non-finite value before they look at precision or decimals, so the numbers beside them in a row
// have no effect on the result; negative infinity is written as -cInf.
const double cNaN = std::numeric_limits<double>::quiet_NaN();
const double cInf = std::numeric_limits<double>::infinity();

// A row for either FormatG or FormatE, which take the same arguments. `precision` may lie outside
// 1..17, since both clamp it.
struct GCase {
    const char* name;
    double value;
    int precision;
    const char* expected;
};

TEST(NumbersTest, FormatGWritesTheParameterFileForm)
{
    // The rows sit around the two switches to scientific notation. 0.00009999 has the digits 9999
    // and exponent -5, which is below -4, so it gives "9.999E-005"; 123456 at precision 3 has
    // exponent 5, not below 3, so it gives "1.23E005". Up to precision 15 the binary noise of 0.1
    // + 0.2 vanishes in the 15-digit form, while precision 17 bypasses that form and shows the
    // trailing 31 of one third.
    const GCase cases[] = {
        {"zero", 0.0, 15, "0"},
        {"negative zero has no sign", -0.0, 15, "0"},
        {"one", 1.0, 15, "1"},
        {"minus one", -1.0, 15, "-1"},
        {"one tenth", 0.1, 15, "0.1"},
        {"sum with binary noise", 0.1 + 0.2, 15, "0.3"},
        {"lower bound of fixed", 0.0001, 15, "0.0001"},
        {"just below the lower bound", 0.00009999, 15, "9.999E-005"},
        {"negative small", -2.5E-5, 15, "-2.5E-005"},
        {"fifteen digits", 123456789012345.0, 15, "123456789012345"},
        {"1E15 is scientific", 1E15, 15, "1E015"},
        {"rounds up to 1E15", 999999999999999.9, 15, "1E015"},
        {"1E20", 1E20, 15, "1E020"},
        {"1.5E-7", 1.5E-7, 15, "1.5E-007"},
        {"one third", 1.0 / 3.0, 15, "0.333333333333333"},
        {"two thirds", 2.0 / 3.0, 15, "0.666666666666667"},
        {"catalogue test value", 100.111, 15, "100.111"},
        {"catalogue test value 2", 100000.1111, 15, "100000.1111"},
        {"negative fraction", -123.456, 15, "-123.456"},
        {"1E-300", 1E-300, 15, "1E-300"},
        {"large with digits", 1234567890123456789.0, 15, "1.23456789012346E018"},
        {"largest double", std::numeric_limits<double>::max(), 15, "1.79769313486232E308"},
        {"smallest denormal", std::numeric_limits<double>::denorm_min(), 15, "4.94065645841247E-324"},
        {"precision 3", 3.14159, 3, "3.14"},
        {"precision 3 switches earlier", 123456.0, 3, "1.23E005"},
        {"precision 1 rounds half away", 2.5, 1, "3"},
        {"precision 0 is taken as 1", 0.25, 0, "0.3"},
        {"precision 17", 1.0 / 3.0, 17, "0.33333333333333331"},
        {"NaN", cNaN, 15, "NAN"},
        {"infinity", cInf, 15, "INF"},
        {"minus infinity", -cInf, 15, "-INF"},
    };
    for (const GCase& c : cases) {
        // Every row fails at the same source line, so the trace is what tells which one it was.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatG(c.value, c.precision), c.expected);
    }
}

// `decimals` counts places after the point, not significant digits, and may be out of range on
// purpose.
struct FixedCase {
    const char* name;
    double value;
    int decimals;
    const char* expected;
};

TEST(NumbersTest, FormatFixedRoundsHalvesAwayFromZeroOnFifteenDigits)
{
    // 1.005 is stored slightly below its decimal value, but its 15-digit form has the digits 1005;
    // keeping 0 + 1 + 2 = 3 of them drops a 5 and gives "1.01". For 9.995 the three kept nines
    // carry into a new leading 1 and raise the exponent to 1, hence "10.00". With no decimals 0.5
    // keeps 0 digits and still rounds up to 1, whereas 0.05 would keep -1 and becomes zero.
    const FixedCase cases[] = {
        {"0.15 is a tie", 0.15, 1, "0.2"},
        {"0.25 is a tie", 0.25, 1, "0.3"},
        {"2.675 is a tie", 2.675, 2, "2.68"},
        {"1.005 is a tie", 1.005, 2, "1.01"},
        {"carry into a new digit", 9.995, 2, "10.00"},
        {"half to one", 0.5, 0, "1"},
        {"one and a half", 1.5, 0, "2"},
        {"two and a half goes up", 2.5, 0, "3"},
        {"minus half", -0.5, 0, "-1"},
        {"below half", 0.45, 0, "0"},
        {"far below half", 0.05, 0, "0"},
        {"negative rounding to zero loses its sign", -0.001, 2, "0.00"},
        {"negative zero", -0.0, 2, "0.00"},
        {"zero without decimals", 0.0, 0, "0"},
        {"two decimals by default of %f", 100000.1111, 2, "100000.11"},
        {"three decimals", 100.111, 3, "100.111"},
        {"no decimals", 100.111, 0, "100"},
        {"zeros appended", 123.0, 4, "123.0000"},
        {"negative", -2.0, 1, "-2.0"},
        {"tiny value", 1E-20, 2, "0.00"},
        {"decimals beyond the judged digits", 1E-5, 18, "0.000010000000000000"},
        {"decimals limited to 18", 0.1, 25, "0.100000000000000000"},
        {"negative decimals taken as 0", 2.5, -1, "3"},
        {"integer part too long for fixed", 1E20, 2, "1E020"},
        {"largest fixed integer part", 999999999999999.0, 1, "999999999999999.0"},
        {"NaN", cNaN, 2, "NAN"},
        {"minus infinity", -cInf, 2, "-INF"},
    };
    for (const FixedCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatFixed(c.value, c.decimals), c.expected);
    }
}

TEST(NumbersTest, FormatEWritesOneDigitBeforeThePointAndASignedExponent)
{
    // Unlike FormatG, trailing zeros stay: the fraction is always precision - 1 digits long. 9.96
    // at precision 2 carries 99 to 1 with exponent 1, so the text is "1.0E+001".
    const GCase cases[] = {
        {"hundred", 100.0, 15, "1.00000000000000E+002"},
        {"zero", 0.0, 15, "0.00000000000000E+000"},
        {"negative zero", -0.0, 15, "0.00000000000000E+000"},
        {"negative small", -1.5E-7, 3, "-1.50E-007"},
        {"large", 1E300, 2, "1.0E+300"},
        {"rounding carries into the exponent", 9.96, 2, "1.0E+001"},
        {"tie goes away from zero", 0.125, 2, "1.3E-001"},
        {"one digit has no point", 12345.0, 1, "1E+004"},
        {"NaN", cNaN, 15, "NAN"},
    };
    for (const GCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatE(c.value, c.precision), c.expected);
    }
}

TEST(NumbersTest, PadToFillsWithBlanksOnOneSide)
{
    EXPECT_EQ(PadTo("", 1), " ");
    EXPECT_EQ(PadTo("x", 2), " x");
    EXPECT_EQ(PadTo("", 0), "");
    EXPECT_EQ(PadTo("x", 3, true), "x  ");
    EXPECT_EQ(PadTo("abc", 2), "abc");
    // A negative width has to be caught before it is converted to an unsigned size, where it would
    // become an enormous fill.
    EXPECT_EQ(PadTo("abc", -5), "abc");
}

TEST(NumbersTest, RoundHalfEvenRoundsTiesToEven)
{
    // Ties go to the even neighbour here, so 2.5 gives 2 although FormatFixed writes it as "3".
    // The results rely on the default floating-point rounding mode.
    const struct {
        double value;
        int64_t expected;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-0.5, 0},
        {-1.5, -2},
        {-2.6, -3},
        {1E18, 1000000000000000000},
        {-9223372036854775808.0, std::numeric_limits<int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(RoundHalfEven(c.value), c.expected);
    }
}

TEST(NumbersTest, RoundHalfEvenRefusesWhatDoesNotFit)
{
    // 2^63 is exactly representable as a double, so the upper bound must be exclusive; the lower
    // bound -2^63 is accepted in the test above.
    EXPECT_THROW(RoundHalfEven(9223372036854775808.0), ERangeError);
    // NaN fails every comparison, which is why the range test is written as a negated "inside the
    // range".
    EXPECT_THROW(RoundHalfEven(cNaN), ERangeError);
    EXPECT_THROW(RoundHalfEven(-cInf), ERangeError);
}

TEST(NumbersTest, RoundToInt32ChecksTheRoundedValue)
{
    // The input lies above the 32-bit maximum and is accepted, because the range is checked after
    // rounding.
    EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
    // A tie between -2147483649 and -2147483648; the even one is just within range.
    EXPECT_EQ(RoundToInt32(-2147483648.5), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(RoundToInt32(-7.5), -8);
    // 2147483647.5 rounds to the even 2147483648, one beyond the range.
    EXPECT_THROW(RoundToInt32(2147483647.5), ERangeError);
    EXPECT_THROW(RoundToInt32(-2147483649.0), ERangeError);
    EXPECT_THROW(RoundToInt32(3E10), ERangeError);
    EXPECT_THROW(RoundToInt32(cNaN), ERangeError);
}

} // namespace

namespace {

// `digits` means minimum exponent digits for ffGeneral and ffExponent, but decimals for the fixed
// forms.
struct ScreenCase {
    const char* name;
    double value;
    TFloatFormat format;
    int precision;
    int digits;
    const char* expected;
};

TEST(NumbersTest, FloatToStrFWritesTheEditControlsForms)
{
    // In the fixed forms precision and decimals compete: 123.456 at precision 4 keeps min(4, 5)
    // digits, 1235, and pads to "123.50". 9999.96 rounds at precision 4 to 1 with exponent 4,
    // which no longer fits four integer digits, so the general form "1E4" appears and `digits` is
    // ignored.
    const ScreenCase cases[] = {
        {"fixed pads the decimals", 12.5, ffFixed, 7, 2, "12.50"},
        {"fixed rounds halves away from zero", 2.345, ffFixed, 7, 2, "2.35"},
        {"fixed negative half", -2.345, ffFixed, 7, 2, "-2.35"},
        {"fixed zero without sign", -0.001, ffFixed, 15, 2, "0.00"},
        {"fixed no decimals", 12.5, ffFixed, 7, 0, "13"},
        {"fixed keeps at most precision digits", 123.456, ffFixed, 4, 2, "123.50"},
        {"fixed coordinate", 600123.456, ffFixed, 15, 2, "600123.46"},
        {"fixed falls back to general", 1234567.0, ffFixed, 4, 2, "1.235E6"},
        {"fixed rounding into a new digit falls back", 9999.96, ffFixed, 4, 1, "1E4"},
        {"fixed small value", 0.006, ffFixed, 7, 2, "0.01"},
        {"number as fixed", 12.5, ffNumber, 7, 2, "12.50"},
        {"currency as fixed", 12.5, ffCurrency, 7, 2, "12.50"},
        {"general half", 0.5, ffGeneral, 6, 0, "0.5"},
        {"general rounds to precision", 123456.7, ffGeneral, 6, 0, "123457"},
        {"general switches at the precision", 1234567.0, ffGeneral, 6, 0, "1.23457E6"},
        {"general small fixed", 0.0001, ffGeneral, 6, 0, "0.0001"},
        {"general below 1E-4", 0.00001, ffGeneral, 6, 0, "1E-5"},
        {"general exponent digits", 0.00001, ffGeneral, 6, 2, "1E-05"},
        {"general negative", -1234567.0, ffGeneral, 6, 0, "-1.23457E6"},
        {"general zero", 0.0, ffGeneral, 6, 0, "0"},
        {"exponent", 1234.5, ffExponent, 4, 2, "1.235E+03"},
        {"exponent without minimum digits", 1234.5, ffExponent, 4, 0, "1.235E+3"},
        {"exponent negative exponent", 0.00012345, ffExponent, 3, 2, "1.23E-04"},
        {"exponent one digit", 7.0, ffExponent, 1, 1, "7E+0"},
        {"not a number", cNaN, ffFixed, 7, 2, "NAN"},
        {"infinity", -cInf, ffGeneral, 6, 0, "-INF"},
    };
    for (const ScreenCase& c : cases)
        EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.expected) << c.name;
}

} // namespace

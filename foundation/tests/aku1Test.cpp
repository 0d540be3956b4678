// Tests of the shared value routines: constructors, complex and vector arithmetic, the
// checked quotients and normalisation, the yes/no parser, number lists and list routines.

#include "foundation/aku1.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/tests/support/NotANumber.h"

namespace {

// EXPECT_DOUBLE_EQ allows four units in the last place, so quotients such as 2.2 need not be
// exact, and -0 equals 0.
void ExpectCC(const CC& actual, double re, double im)
{
    EXPECT_DOUBLE_EQ(actual.re, re);
    EXPECT_DOUBLE_EQ(actual.im, im);
}

TEST(aku1Test, EvenlySpacedRealArrays)
{
    // The count is that of the elements, not of the steps: five elements from 0 to 1 have the step
    // 1 / 4.
    const AReal a = AReal_(5, 0.0, 1.0);
    ASSERT_EQ(a.size(), 5u);
    const double expected[] = {0.0, 0.25, 0.5, 0.75, 1.0};
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_DOUBLE_EQ(a[i], expected[i]);
    // Count 0 gives an empty array and no error, although no step can be formed.
    EXPECT_TRUE(AReal_(0, 2.0, 3.0).empty());
    // Element i is first + i*step, falling ranges too.
    const AReal falling = AReal_(3, 1.0, -1.0);
    // The step is (-1 - 1) / 2 = -1, so the middle element is 0.
    EXPECT_DOUBLE_EQ(falling[1], 0.0);
    EXPECT_DOUBLE_EQ(falling[2], -1.0);
}

TEST(aku1Test, ConstructorsRefuseBadCounts)
{
    // One element has no step: the original's division by zero (or 0/0) trap.
    EXPECT_THROW(AReal_(1, 2.0, 3.0), EMathError);
    // Equal ends do not rescue a single element: the step would be 0 / 0.
    EXPECT_THROW(AReal_(1, 2.0, 2.0), EMathError);
    EXPECT_THROW(AC_(1, 0.0, 1.0), EMathError);
    EXPECT_THROW(AC_(1, CC{0, 0}, CC{1, 1}), EMathError);
    // A step between finite ends that overflows.
    EXPECT_THROW(AReal_(2, -1.5E308, 1.5E308), EMathError);
    // No array has a negative length, nor one beyond the 32-bit index range.
    EXPECT_THROW(AReal_(-1, 0.0, 1.0), ERangeError);
    // The forms that fill an array with one value check the count as well.
    EXPECT_THROW(AReal_(-3, 7.0), ERangeError);
    EXPECT_THROW(ASingle_(-1, 1.0f), ERangeError);
    EXPECT_THROW(AC_(-2, CC{1, 0}), ERangeError);
    EXPECT_THROW(AC_(-2, 1.0), ERangeError);
    // 2^31 is one above the largest allowed count, and the 64-bit argument carries it unwrapped to
    // the check. The next two lines pin both ends of the accepted range, 0 and 2147483647.
    EXPECT_THROW(CheckedCount(int64_t{1} << 31), ERangeError);
    EXPECT_EQ(CheckedCount(0), 0u);
    EXPECT_EQ(CheckedCount(2147483647), 2147483647u);
    AInteger a;
    EXPECT_THROW(SetLength(a, -1), ERangeError);
}

TEST(aku1Test, ComplexArrayConstructors)
{
    // Three arguments space the elements evenly, two arguments repeat one value. Here the step is
    // (2, 4) / 2 = (1, 2).
    const AC spaced = AC_(3, CC{0, 0}, CC{2, 4});
    ASSERT_EQ(spaced.size(), 3u);
    ExpectCC(spaced[0], 0, 0);
    ExpectCC(spaced[1], 1, 2);
    ExpectCC(spaced[2], 2, 4);
    // Real ends give elements with imaginary part 0; the step is 0.5.
    const AC realSpaced = AC_(3, 1.0, 2.0);
    ASSERT_EQ(realSpaced.size(), 3u);
    ExpectCC(realSpaced[1], 1.5, 0);
    const AC copies = AC_(2, 5.0);
    ASSERT_EQ(copies.size(), 2u);
    ExpectCC(copies[0], 5, 0);
    ExpectCC(copies[1], 5, 0);
    const AC complexCopies = AC_(2, CC{1, -1});
    ExpectCC(complexCopies[1], 1, -1);
    EXPECT_EQ(AReal_(3, 7.0), (AReal{7.0, 7.0, 7.0}));
    EXPECT_EQ(ASingle_(2, 0.5f), (Asingle{0.5f, 0.5f}));
}

TEST(aku1Test, RecordConstructors)
{
    const CV4 p = CV4_(1, 2, 450, 3);
    // CV3Habs takes the third component of p as z, 450, and CV3Hrel the fourth, 3. Swapping them
    // would compile unnoticed, so the test uses two very different heights.
    const CV3 habs = CV3Habs(p);
    EXPECT_EQ(habs.z, 450);
    EXPECT_EQ(habs.x, 1);
    EXPECT_EQ(habs.y, 2);
    EXPECT_EQ(CV3Hrel(p).z, 3);
    // A point raised from the plane gets z = 0, which also holds for each element of AV3_ below.
    const CV3 lifted = CV3_(CV2_(1, 2));
    EXPECT_EQ(lifted.x, 1);
    EXPECT_EQ(lifted.y, 2);
    EXPECT_EQ(lifted.z, 0);
    EXPECT_EQ(CV2_(p).y, 2);
    EXPECT_EQ(CV5_(1, 2, 3, 4, 5).v, 5);
    const AV3 a = AV3_(AV2{{1, 2}, {3, 4}});
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1].x, 3);
    EXPECT_EQ(a[1].y, 4);
    EXPECT_EQ(a[1].z, 0);
}

TEST(aku1Test, ComplexArithmetic)
{
    ExpectCC(Div_(CC{1, 0}, CC{0, 1}), 0, -1);
    ExpectCC(Div_(2.0, CC{0, 2}), 0, -1);
    // (3+4j)(1-2j) / 5 = (11-2j) / 5, hence 2.2 and -0.4.
    ExpectCC(Div_(CC{3, 4}, CC{1, 2}), 2.2, -0.4);
    ExpectCC(Div_(CC{3, -6}, 3.0), 1, -2);
    ExpectCC(Mul_(J_, J_), -1, 0);
    // The real part is 1*3 - 2*4 = -5, the imaginary part 1*4 + 2*3 = 10.
    ExpectCC(Mul_(CC{1, 2}, CC{3, 4}), -5, 10);
    ExpectCC(Mul_(2.0, CC{1, 2}), 2, 4);
    ExpectCC(Sum_(CC{1, 2}, CC{3, 4}), 4, 6);
    ExpectCC(Sum_(1.0, CC{1, 2}), 2, 2);
    // A real number minus a complex one also turns the sign of the imaginary part; the reverse
    // order below leaves it at 4.
    ExpectCC(Sub_(1.0, CC{3, 4}), -2, -4);
    ExpectCC(Sub_(CC{3, 4}, 1.0), 2, 4);
    ExpectCC(Neg_(CC{1, -2}), -1, 2);
    // The negative real axis belongs to +pi, and angles below the axis are negative.
    EXPECT_DOUBLE_EQ(Arg_(CC{-1, 0}), std::numbers::pi);
    EXPECT_DOUBLE_EQ(Arg_(CC{0, -1}), -std::numbers::pi / 2);
    EXPECT_DOUBLE_EQ(Abs_(CC{3, 4}), 5);
    // Norm_ is the squared modulus, 25, while Abs_ is its root.
    EXPECT_DOUBLE_EQ(Norm_(CC{3, 4}), 25);
}

TEST(aku1Test, QuotientsByZeroAreMathErrors)
{
    EXPECT_THROW(Div_(CC{1, 1}, CC{0, 0}), EMathError);
    // 0 / 0 is refused like any other division by zero and does not return a NaN.
    EXPECT_THROW(Div_(0.0, CC{0, 0}), EMathError);
    EXPECT_THROW(Div_(CC{1, 1}, 0.0), EMathError);
    EXPECT_THROW(Div_(CV2{1, 1}, 0.0), EMathError);
    EXPECT_THROW(Div_(CV3{1, 1, 1}, 0.0), EMathError);
    // Overflows the original trapped: the squared modulus, and a quotient.
    EXPECT_THROW(Div_(CC{1, 1}, CC{1E200, 0}), EMathError);
    // 1E300 / 1E-300 would be 1E600, so testing the divisor for zero is not enough; the result has
    // to be checked too.
    EXPECT_THROW(Div_(CV2{1E300, 0}, 1E-300), EMathError);
}

TEST(aku1Test, VectorArithmetic)
{
    // x cross y is +z, the right-handed rule; VecMulZ_ is this z component for plane vectors and
    // changes sign when its arguments are swapped.
    const CV3 z = VecMul_(CV3{1, 0, 0}, CV3{0, 1, 0});
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.y, 0);
    EXPECT_EQ(z.z, 1);
    EXPECT_EQ(VecMulZ_(CV2{1, 0}, CV2{0, 1}), 1);
    EXPECT_EQ(VecMulZ_(CV2{0, 1}, CV2{1, 0}), -1);
    EXPECT_EQ(DotMul_(CV2{1, 2}, CV2{3, 4}), 11);
    EXPECT_EQ(DotMul_(CV3{1, 2, 3}, CV3{4, 5, 6}), 32);
    // Distance2 is the squared distance, 9 + 16, which spares the root; Distance takes it.
    EXPECT_EQ(Distance2(1, 2, 4, 6), 25);
    EXPECT_EQ(Distance2(CV3{0, 0, 0}, CV3{1, 2, 2}), 9);
    EXPECT_EQ(Distance(3, 4), 5);
    EXPECT_EQ(Distance(CV2{3, 4}), 5);
    EXPECT_EQ(Distance(CV3{1, 2, 2}), 3);
    EXPECT_EQ(Distance(CV2{4, 6}, CV2{1, 2}), 5);
    EXPECT_EQ(Distance(CV2s{4, 6}, CV2s{1, 2}), 5.0f);
    const CV3 d = Div_(Sub_(CV3{3, 6, 9}, CV3{0, 0, 3}), 3.0);
    EXPECT_EQ(d.x, 1);
    EXPECT_EQ(d.z, 2);
    // Neg_ gives (-1, 3) first, then the factor 2 gives (-2, 6).
    const CV2 m = Mul_(2.0, Neg_(CV2{1, -3}));
    EXPECT_EQ(m.x, -2);
    EXPECT_EQ(m.y, 6);
}

TEST(aku1Test, NormalizeGivesUnitVectors)
{
    const CV2 up = Normalize_(0.0, 5.0);
    EXPECT_EQ(up.x, 0);
    EXPECT_EQ(up.y, 1);
    // Within one unit in the last place: the original kept 1/L in extended precision.
    const CV2 tilted = Normalize_(CV2{3, 4});
    EXPECT_NEAR(tilted.x, 0.6, 1.2e-16);
    EXPECT_NEAR(tilted.y, 0.8, 1.2e-16);
    // Float arguments select the single precision overload.
    const CV2s single = Normalize_(3.0f, 4.0f);
    EXPECT_FLOAT_EQ(single.x, 0.6f);
    const CV3 spatial = Normalize_(CV3{0, 0, -2});
    EXPECT_EQ(spatial.z, -1);
}

TEST(aku1Test, NormalizeRefusesVectorsWithoutDirection)
{
    // The length of the NaN row is itself NaN and compares unequal to zero, and 1E200 squared
    // overflows to infinity, so a test for length 0 alone would let both pass.
    const struct {
        const char* name;
        double x, y;
    } cases[] = {
        {"zero vector", 0, 0},
        {"NaN coordinate", cNaN, 1},
        {"length overflows", 1E200, 1E200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Caught by hand because the message, the routine's name, is checked too. ADD_FAILURE lets
        // the remaining rows run.
        try {
            Normalize_(c.x, c.y);
            ADD_FAILURE() << "no exception";
        } catch (const EMathError& e) {
            EXPECT_STREQ(e.what(), "Normalize_");
        }
    }
    EXPECT_THROW(Normalize_(0.0f, 0.0f), EMathError);
    EXPECT_THROW(Normalize_(CV3{0, 0, 0}), EMathError);
}

TEST(aku1Test, NotAllKoordinatesAreNumbers)
{
    EXPECT_TRUE(NotAllKoordinatesAreNumbers(CV2{1, cNaN}));
    EXPECT_FALSE(NotAllKoordinatesAreNumbers(CV2{1, 2}));
    EXPECT_FALSE(NotAllKoordinatesAreNumbers(CV3{1, 2, 3}));
    // One NaN is enough, and z is looked at as well.
    EXPECT_TRUE(NotAllKoordinatesAreNumbers(CV3{1, 2, cNaN}));
}

TEST(aku1Test, Divide00NeverFails)
{
    const struct {
        const char* name;
        float value;
        float divisor;
        bool result;
        float after;
    } cases[] = {
        {"0 by 0 counts as done", 0, 0, true, 0},
        {"5 by 0 fails and keeps 5", 5, 0, false, 5},
        {"5 by 2", 5, 2, true, 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Divide00 changes its argument in place, so the value is set again before the overload
        // with an integer divisor. The divisors are whole numbers, so both overloads must agree.
        float value = c.value;
        EXPECT_EQ(Divide00(value, c.divisor), c.result);
        EXPECT_EQ(value, c.after);
        value = c.value;
        EXPECT_EQ(Divide00(value, static_cast<int32_t>(c.divisor)), c.result);
        EXPECT_EQ(value, c.after);
    }
}

TEST(aku1Test, Divide00GuardsZeroOnlyNotAnOverflowingQuotient)
{
    // A tiny divisor sends the quotient beyond the single range: the original's overflow
    // trap on the store, not a value to keep.
    float value = 1E30f;
    // 1E30 / 1E-20 is 1E50, beyond the single precision limit of about 3.4E38; 3E38 below still
    // fits.
    EXPECT_THROW(Divide00(value, 1E-20f), EMathError);
    float largest = 3E38f;
    EXPECT_TRUE(Divide00(largest, 1.0f));
    EXPECT_EQ(largest, 3E38f);
}

TEST(aku1Test, IsYesAcceptsTheThreeLanguages)
{
    // Upper and lower case count alike, but the whole word must match: a space or a lone letter
    // makes the text invalid, and the result is then false. "2" means yes, while "1" and "0" mean
    // no.
    const struct {
        const char* text;
        bool result;
        bool invalid;
    } cases[] = {
        {"oui", true, false},  {"Ja", true, false},    {"si", true, false},    {"YES", true, false},
        {"true", true, false}, {"2", true, false},     {"1", false, false},    {"0", false, false},
        {"nein", false, false}, {"Non", false, false}, {"no", false, false},   {"FALSE", false, false},
        {" yes", false, true}, {"", false, true},      {"J", false, true},     {"yes ", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected value, so IsYes has to write it in both cases.
        bool invalid = !c.invalid;
        EXPECT_EQ(IsYes(c.text, invalid), c.result);
        EXPECT_EQ(invalid, c.invalid);
    }
}

TEST(aku1Test, NumberListsAsText)
{
    EXPECT_EQ(AintegerToStr({}), "");
    EXPECT_EQ(AintegerToStr({7}), "7");
    // The plus sign is only a separator, so a negative number follows it with its own minus sign.
    EXPECT_EQ(AintegerToStr({1, 2, -3}), "1+2+-3");
    EXPECT_EQ(Aint16ToStr({-32768, 0, 32767}), "-32768+0+32767");
    EXPECT_EQ(ArealToStr({}), "");
    // The exponent has three digits and no plus sign.
    EXPECT_EQ(ArealToStr({0.5, 1E20, -2}), "0.5+1E020+-2");
    EXPECT_EQ(DoubToStr(1.0 / 3.0), "0.333333333333333");
}

TEST(aku1Test, AppendIfNewAndUnion)
{
    AInteger a{1, 2};
    EXPECT_FALSE(AppendIfNewElementTo(a, 2));
    EXPECT_EQ(a, (AInteger{1, 2}));
    EXPECT_TRUE(AppendIfNewElementTo(a, 3));
    EXPECT_EQ(a, (AInteger{1, 2, 3}));

    AInteger b{1};
    // The first 2 is appended and the second is then found in the list. The result is true when at
    // least one element was added.
    EXPECT_TRUE(AddOtherListTo(b, {2, 2, 1}));
    EXPECT_EQ(b, (AInteger{1, 2}));
    AInteger c{1};
    EXPECT_FALSE(AddOtherListTo(c, {1}));
    EXPECT_EQ(c, (AInteger{1}));
    // A list joined with itself stays as it is.
    AInteger d{4, 5};
    EXPECT_FALSE(AddOtherListTo(d, d));
    EXPECT_EQ(d, (AInteger{4, 5}));
}

TEST(aku1Test, DeleteFromFlatArrays)
{
    // The index counts from 0, so 1 and 2 remove 20 and 30. A count past the end is cut to what
    // remains; with the largest 64-bit count, index + count would overflow. An index outside the
    // array changes nothing.
    const struct {
        const char* name;
        int64_t index;
        int64_t count;
        AInteger expected;
    } cases[] = {
        {"middle range", 1, 2, {10, 40, 50}},
        {"range past the end cuts", 1, 5, {10}},
        {"huge count cuts", 3, std::numeric_limits<int64_t>::max(), {10, 20, 30}},
        {"count 0", 2, 0, {10, 20, 30, 40, 50}},
        {"index after the end", 5, 1, {10, 20, 30, 40, 50}},
        {"negative index", -1, 1, {10, 20, 30, 40, 50}},
        {"last element", 4, 1, {10, 20, 30, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AInteger a{10, 20, 30, 40, 50};
        DeleteFrom(a, c.index, c.count);
        EXPECT_EQ(a, c.expected);
    }
    AReal r{1, 2, 3};
    DeleteFrom(r, 0, 1);
    EXPECT_EQ(r, (AReal{2, 3}));
    Asingle s{1, 2, 3};
    DeleteFrom(s, 3, 1);
    EXPECT_EQ(s.size(), 3u);
    Aboolean f{true, false, true};
    DeleteFrom(f, 1, 1);
    EXPECT_EQ(f, (Aboolean{true, true}));
}

TEST(aku1Test, DeleteFromRefusesANegativeCount)
{
    AReal a{1, 2, 3};
    // The count is checked before anything is removed, so the array keeps its three elements.
    EXPECT_THROW(DeleteFrom(a, 1, -1), ERangeError);
    EXPECT_EQ(a.size(), 3u);
    AInteger i{1};
    // The index lies outside the array too, yet the negative count is still an error and not a
    // call without effect.
    EXPECT_THROW(DeleteFrom(i, 5, -2), ERangeError);
}

TEST(aku1Test, DeleteFromNestedArray)
{
    A2Real a{{1}, {2, 2}, {3, 3, 3}};
    // Without a count one inner array is removed. The array then has two elements, so index 2 in
    // the later call is already past the end.
    DeleteFrom(a, 1);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[1], (AReal{3, 3, 3}));
    DeleteFrom(a, 2);
    DeleteFrom(a, -1);
    EXPECT_EQ(a.size(), 2u);
}

} // namespace

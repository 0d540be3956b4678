// Tests of the functional array forms of aku1: the element-wise family against
// std::complex, the length check "jstd", the trapped quotients, the run-time library's
// power rules, the logarithms and the whole-array tests.

#include "foundation/aku1.h"

#include <cmath>
#include <complex>
#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/tests/support/NotANumber.h"

namespace {

using Complex = std::complex<double>;

// Together the two overloads bring every operand kind of the pairing test to one type, a real
// number getting the imaginary part 0. A single reference lambda per operation can then serve all
// nine operand forms.
Complex ToStd(const CC& c) { return Complex(c.re, c.im); }
Complex ToStd(double r) { return Complex(r, 0.0); }

// One complex element against a reference: the family computes each element with a
// handful of roundings, so a few units in the last place of the larger part suffice.
void ExpectNearComplex(const CC& actual, const Complex& expected)
{
    // The tolerance is absolute up to modulus 1 and relative above it, and both parts share it.
    // For 7 * (1e-3 + 2e3i) the modulus is about 14000, so the small real part 0.007 is also
    // allowed an error of about 1.4e-10. A tolerance taken from each part alone would be too
    // strict where large terms cancel.
    const double tolerance = 1e-14 * std::max(1.0, std::abs(expected));
    EXPECT_NEAR(actual.re, expected.real(), tolerance);
    EXPECT_NEAR(actual.im, expected.imag(), tolerance);
}

// For expected values that are written out by hand. EXPECT_DOUBLE_EQ allows 4 units in the last
// place and treats 0 and -0 as equal, so the sign of a zero part is not tested; a NaN would fail
// even against NaN.
void ExpectCCs(const AC& actual, const AC& expected)
{
    // A length mismatch has to stop here, because the loop indexes both arrays by the length of
    // the first. ASSERT_EQ leaves this helper only; the calling test goes on with its next
    // statement.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(actual[i].re, expected[i].re);
        EXPECT_DOUBLE_EQ(actual[i].im, expected[i].im);
    }
}

void ExpectSameReals(const AReal& actual, const AReal& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(actual[i], expected[i]);
    }
}

// Small cases that can be checked by hand, mostly on operand order and signs: 1 - (1 + i) = -i, 2
// / 2i = -i, and 6 / {2, -3} = {3, -2}.
TEST(AkuArrayTest, EdgeCasesOfTheFamily)
{
    ExpectSameReals(Sum_(AReal{1, 2}, AReal{3, 4}), {4, 6});
    // Two empty arrays have equal lengths, so this is an empty result and no length error; an
    // empty array against one element is an error in LengthMismatchIsJstd.
    EXPECT_TRUE(Sum_(AReal{}, AReal{}).empty());
    ExpectCCs(Sub_(1.0, AC{{1, 1}}), {{0, -1}});
    ExpectCCs(Div_(AReal{2}, AC{{0, 2}}), {{0, -1}});
    ExpectCCs(Mul_(CC{0, 1}, AReal{3}), {{0, 3}});
    ExpectSameReals(Sub_(AReal{5, 1}, 2.0), {3, -1});
    ExpectSameReals(Div_(6.0, AReal{2, -3}), {3, -2});
    // A real divisor divides both parts of a complex dividend directly.
    ExpectCCs(Div_(AC{{2, -4}}, 2.0), {{1, -2}});
    ExpectCCs(Div_(AC{{2, -4}}, AReal{-2}), {{-1, 2}});
}

// Every pairing of every operation against std::complex, element by element.
TEST(AkuArrayTest, ComplexPairingsMatchStdComplex)
{
    // r, c, x and z hold no zero element or zero value, because each of them also serves as a
    // divisor in the Div_ row and a zero there would throw. r and c must keep the same length.
    const AReal r{1.5, -2.25, 0.125, 7};
    const AC c{{0.5, -1}, {3, 4}, {-2, 0.75}, {1e-3, 2e3}};
    const double x = -1.75;
    const CC z{2.5, -0.5};

    // One row per operation: the reference on std::complex and nine operand forms. The library
    // functions are overloaded, so each is wrapped in a lambda whose parameter types select the
    // overload under test.
    struct Op {
        const char* name;
        std::function<Complex(Complex, Complex)> reference;
        std::function<AC(const AReal&, const AC&)> realComplex;
        std::function<AC(const AC&, const AReal&)> complexReal;
        std::function<AC(const AC&, const AC&)> complexComplex;
        std::function<AC(const AC&, double)> complexScalar;
        std::function<AC(double, const AC&)> scalarComplex;
        std::function<AC(const AC&, const CC&)> complexCC;
        std::function<AC(const CC&, const AC&)> ccComplex;
        std::function<AC(const AReal&, const CC&)> realCC;
        std::function<AC(const CC&, const AReal&)> ccReal;
    };
    // The lambdas must stand in the order of the fields of Op. Operand order inside each lambda
    // matters as well: for Sub_ and Div_ the scalar-first and scalar-last forms give different
    // results.
    const Op ops[] = {
        {"Sum_", [](Complex p, Complex q) { return p + q; },
         [](const AReal& a, const AC& b) { return Sum_(a, b); },
         [](const AC& a, const AReal& b) { return Sum_(a, b); },
         [](const AC& a, const AC& b) { return Sum_(a, b); },
         [](const AC& a, double y) { return Sum_(a, y); },
         [](double y, const AC& a) { return Sum_(y, a); },
         [](const AC& a, const CC& y) { return Sum_(a, y); },
         [](const CC& y, const AC& a) { return Sum_(y, a); },
         [](const AReal& a, const CC& y) { return Sum_(a, y); },
         [](const CC& y, const AReal& a) { return Sum_(y, a); }},
        {"Sub_", [](Complex p, Complex q) { return p - q; },
         [](const AReal& a, const AC& b) { return Sub_(a, b); },
         [](const AC& a, const AReal& b) { return Sub_(a, b); },
         [](const AC& a, const AC& b) { return Sub_(a, b); },
         [](const AC& a, double y) { return Sub_(a, y); },
         [](double y, const AC& a) { return Sub_(y, a); },
         [](const AC& a, const CC& y) { return Sub_(a, y); },
         [](const CC& y, const AC& a) { return Sub_(y, a); },
         [](const AReal& a, const CC& y) { return Sub_(a, y); },
         [](const CC& y, const AReal& a) { return Sub_(y, a); }},
        {"Mul_", [](Complex p, Complex q) { return p * q; },
         [](const AReal& a, const AC& b) { return Mul_(a, b); },
         [](const AC& a, const AReal& b) { return Mul_(a, b); },
         [](const AC& a, const AC& b) { return Mul_(a, b); },
         [](const AC& a, double y) { return Mul_(a, y); },
         [](double y, const AC& a) { return Mul_(y, a); },
         [](const AC& a, const CC& y) { return Mul_(a, y); },
         [](const CC& y, const AC& a) { return Mul_(y, a); },
         [](const AReal& a, const CC& y) { return Mul_(a, y); },
         [](const CC& y, const AReal& a) { return Mul_(y, a); }},
        {"Div_", [](Complex p, Complex q) { return p / q; },
         [](const AReal& a, const AC& b) { return Div_(a, b); },
         [](const AC& a, const AReal& b) { return Div_(a, b); },
         [](const AC& a, const AC& b) { return Div_(a, b); },
         [](const AC& a, double y) { return Div_(a, y); },
         [](double y, const AC& a) { return Div_(y, a); },
         [](const AC& a, const CC& y) { return Div_(a, y); },
         [](const CC& y, const AC& a) { return Div_(y, a); },
         [](const AReal& a, const CC& y) { return Div_(a, y); },
         [](const CC& y, const AReal& a) { return Div_(y, a); }},
    };
    // The complex operand of the complex-complex form is the reversed c, so that two
    // different values meet at every index.
    const AC reversed(c.rbegin(), c.rend());
    for (const Op& op : ops) {
        SCOPED_TRACE(op.name);
        // The position in this array is the only link between a form and its reference value:
        // entry k here must be the same pairing as entry k of expected below. A new form has to be
        // added to both at the same place.
        const AC results[] = {op.realComplex(r, c), op.complexReal(c, r), op.complexComplex(c, reversed),
                              op.complexScalar(c, x), op.scalarComplex(x, c), op.complexCC(c, z),
                              op.ccComplex(z, c), op.realCC(r, z), op.ccReal(z, r)};
        for (std::size_t i = 0; i < r.size(); ++i) {
            SCOPED_TRACE(i);
            const Complex ri = ToStd(r[i]), ci = ToStd(c[i]), xs = ToStd(x), zs = ToStd(z);
            // Scalars are repeated for every index, while array operands contribute their element
            // i. For i = 0 the third entry pairs c[0] = 0.5 - i with reversed[0] = c[3] = 1e-3 +
            // 2e3i.
            const Complex expected[] = {op.reference(ri, ci), op.reference(ci, ri),
                                        op.reference(ci, ToStd(reversed[i])), op.reference(ci, xs),
                                        op.reference(xs, ci), op.reference(ci, zs),
                                        op.reference(zs, ci), op.reference(ri, zs),
                                        op.reference(zs, ri)};
            for (std::size_t form = 0; form < std::size(results); ++form) {
                SCOPED_TRACE(form);
                // The length is checked before results[form][i] is read; a wrong length ends the
                // whole test, since this assertion stands in the test body itself.
                ASSERT_EQ(results[form].size(), r.size());
                ExpectNearComplex(results[form][i], expected[form]);
            }
        }
    }
}

TEST(AkuArrayTest, RealForms)
{
    const AReal a{1.5, -2, 8};
    // The three-operand sum works element by element: 1.5 + 1 + 0.5 = 3, -2 + 1 + 0 = -1, 8 + 1 -
    // 8 = 1.
    ExpectSameReals(Sum_(a, AReal{1, 1, 1}, AReal{0.5, 0, -8}), {3, -1, 1});
    ExpectSameReals(Mul_(a, AReal{2, 3, 0.5}), {3, -6, 4});
    ExpectSameReals(Mul_(-1.0, a), {-1.5, 2, -8});
    ExpectSameReals(Sum_(2.0, a), {3.5, 0, 10});
    ExpectSameReals(Div_(a, 4.0), {0.375, -0.5, 2});
    ExpectSameReals(Sub_(1.0, a), {-0.5, 3, -7});
    // A double array combined with a single array gives a double array, which is why these two
    // results go through ExpectSameReals.
    ExpectSameReals(Sum_(a, Asingle{0.5f, 1, 2}), {2, -1, 10});
    ExpectSameReals(Sub_(a, Asingle{0.5f, 1, 2}), {1, -3, 6});
    ExpectSameReals(Neg_(a), {-1.5, 2, -8});
    ExpectCCs(Neg_(AC{{1, -2}}), {{-1, 2}});
    // Norm_ is the squared modulus, with no root taken: 3*3 + 4*4 = 25 and (-2)*(-2) = 4.
    ExpectSameReals(Norm_(AC{{3, 4}, {0, -2}}), {25, 4});
    // Single results are compared exactly. That holds because the operands and results here, such
    // as 1.5 + 2 = 3.5, have exact binary representations; values like 0.1 would need a tolerance.
    EXPECT_EQ(Sum_(Asingle{1.5f, -1}, 2.0), (Asingle{3.5f, 1}));
    EXPECT_EQ(Mul_(2.0f, Asingle{1.5f, -1}), (Asingle{3, -2}));
    EXPECT_EQ(Mul_(Asingle{1.5f, -1}, Asingle{2, 4}), (Asingle{3, -4}));
}

TEST(AkuArrayTest, LengthMismatchIsJstd)
{
    const AReal two{1, 2};
    const AReal three{1, 2, 3};
    const AC c3{{1, 0}, {2, 0}, {3, 0}};
    struct Row {
        const char* name;
        std::function<void()> call;
    };
    // The lambdas capture the arrays by reference and run inside this test, while the arrays still
    // exist. Rows with a one-element array show that such an array is not spread over the longer
    // operand as a scalar would be.
    const Row rows[] = {
        {"Sum_ real real", [&] { Sum_(two, three); }},
        {"Sub_ real complex", [&] { Sub_(two, c3); }},
        {"Mul_ complex real", [&] { Mul_(c3, two); }},
        {"Div_ complex complex", [&] { Div_(AC{{1, 1}}, c3); }},
        {"Sum_ of three, third short", [&] { Sum_(three, three, two); }},
        {"Sum_ of three, second short", [&] { Sum_(three, two, three); }},
        {"Sum_ real single", [&] { Sum_(three, Asingle{1}); }},
        {"Sub_ real single", [&] { Sub_(two, Asingle{1, 2, 3}); }},
        {"Mul_ single single", [&] { Mul_(Asingle{1}, Asingle{1, 2}); }},
        {"empty against one", [&] { Sum_(AReal{}, AReal{1}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A try block is used instead of EXPECT_THROW because the message is compared too.
        // ADD_FAILURE does not end the test, so the remaining rows still run.
        try {
            row.call();
            ADD_FAILURE() << "no math error";
        } catch (const EMathError& error) {
            EXPECT_STREQ(error.what(), "jstd");
        }
    }
}

TEST(AkuArrayTest, TrappedOperationsAreMathErrors)
{
    struct Row {
        const char* name;
        std::function<void()> call;
    };
    // Plain floating-point arithmetic would deliver an infinity or NaN in these cases; the array
    // forms must throw instead. 1e300 / 1e-300 exceeds the double range of about 1.8e308. In
    // single precision 3e38 + 1e38 exceeds about 3.4e38, although the sum fits a double.
    const Row rows[] = {
        {"real by zero scalar", [] { Div_(AReal{1}, 0.0); }},
        {"zero in a real divisor array", [] { Div_(AReal{1, 2}, AReal{1, 0}); }},
        {"scalar by zero element", [] { Div_(1.0, AReal{2, 0}); }},
        {"complex by complex zero", [] { Div_(AC{{1, 1}}, AC{{0, 0}}); }},
        {"real by complex zero", [] { Div_(AReal{1}, CC{0, 0}); }},
        {"complex by real zero", [] { Div_(AC{{1, 1}}, AReal{0}); }},
        {"0/0", [] { Div_(AReal{0}, AReal{0}); }},
        {"overflowing quotient", [] { Div_(AReal{1e300}, 1e-300); }},
        {"single overflow on the store", [] { Sum_(Asingle{3e38f}, 1e38); }},
        {"single product overflow", [] { Mul_(1e30f, Asingle{1e30f}); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THROW(row.call(), EMathError);
    }
}

TEST(AkuArrayTest, SingleFromRefusesOnlyFiniteValuesBeyondTheSingleRange)
{
    // Widening float to double is exact, so the largest single value is tested as an accepted
    // boundary, with both signs.
    const double largest = std::numeric_limits<float>::max();
    EXPECT_EQ(SingleFrom(largest, "X"), std::numeric_limits<float>::max());
    EXPECT_EQ(SingleFrom(-largest, "X"), -std::numeric_limits<float>::max());
    EXPECT_EQ(SingleFrom(0.1, "X"), 0.1f);
    EXPECT_EQ(SingleFrom(1e-50, "X"), 0.0f); // underflow is no trap
    // NaN and infinities pass through without an error; the range check concerns finite values.
    EXPECT_TRUE(std::isnan(SingleFrom(cNaN, "X")));
    EXPECT_TRUE(std::isinf(SingleFrom(-std::numeric_limits<double>::infinity(), "X")));
    // The last value lies just beyond the boundary: a factor of 1.000001 is many single-precision
    // steps above the largest float, so it cannot round back to it.
    for (const double beyond : {1e39, -1e39, largest * 1.000001}) {
        SCOPED_TRACE(beyond);
        try {
            // The second argument is the routine name that appears in the error message.
            SingleFrom(beyond, "CInterDist");
            ADD_FAILURE() << "no math error";
        } catch (const EMathError& error) {
            EXPECT_EQ(std::string(error.what()), "Fehler in der Routine: CInterDist.");
        }
    }
}

TEST(AkuArrayTest, PowerFollowsTheRunTimeLibrary)
{
    struct Row {
        const char* name;
        double base;
        double exponent;
        double expected;
    };
    // An exponent of 0 gives 1 whatever the base, even for 0 and NaN. A negative base is accepted
    // with an integral exponent: (-2)^3 = -8. 0.25^-1.5 = 1 / 0.125 = 8. A result too small for a
    // double, 10^-400, becomes 0 without an error.
    const Row rows[] = {
        {"exponent 0", 10, 0, 1},
        {"exponent 1", 10, 1, 10},
        {"exponent 2", 10, 2, 100},
        {"exponent -1", 10, -1, 0.1},
        {"0 to a fraction", 0, 0.5, 0},
        {"0 to 0", 0, 0, 1},
        {"0 to a positive integer", 0, 3, 0},
        {"NaN to 0", cNaN, 0, 1},
        {"negative base, odd exponent", -2, 3, -8},
        {"negative base, negative exponent", -2, -1, -0.5},
        {"square root", 2, 0.5, std::sqrt(2.0)},
        {"fraction below 1", 0.25, -1.5, 8},
        {"largest integral exponent", 1, 2147483647.0, 1},
        {"below the smallest double", 10, -400, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const AReal result = Pow_(row.base, AReal{row.exponent});
        ASSERT_EQ(result.size(), 1u);
        EXPECT_DOUBLE_EQ(result[0], row.expected);
    }
    ExpectSameReals(Pow_(10, AReal{0, 1, 2, -1}), {1, 10, 100, 0.1});
}

TEST(AkuArrayTest, PowerFaultsAreMathErrors)
{
    struct Row {
        const char* name;
        double base;
        double exponent;
    };
    // Some rows differ from std::pow, which returns 1 for 1 to infinity and an infinity for 0 to
    // -1; here both are errors. 10^400 and 10^1e10 are both beyond the double range but differ in
    // whether the exponent fits the integral range.
    const Row rows[] = {
        {"negative base, fraction", -2, 0.5},
        // Beyond the integral range the logarithm of the base is taken.
        {"negative base, huge integer", -2, 3e9},
        {"0 to a negative integer", 0, -1},
        {"0 to a negative fraction", 0, -0.5},
        {"integral overflow", 10, 400},
        {"exponential overflow", 10, 1e10},
        {"NaN base", cNaN, 1},
        {"NaN exponent", 2, cNaN},
        {"1 to infinity", 1, std::numeric_limits<double>::infinity()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The leading exponent 1 is harmless for every base but NaN, so in the other rows the
        // fault lies in the second element and shows that the whole array is examined.
        EXPECT_THROW(Pow_(row.base, AReal{1, row.exponent}), EMathError);
    }
}

TEST(AkuArrayTest, Logarithms)
{
    ExpectSameReals(Log10_(AReal{1, 100, 0.001}), {0, 2, -3});
    // The strict logarithm throws for zero, negative and NaN elements, here placed after a valid
    // one; the tolerant forms below return the floor for the same values.
    for (const double bad : {0.0, -1.0, cNaN}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Log10_(AReal{10, bad}), EMathError);
    }
    struct Row {
        const char* name;
        double x;
        double expected;
    };
    // The floor is given as a logarithm, not as an argument: with -5, 1e-9 would give -9 and is
    // raised to -5, while 1e-5 meets the floor exactly.
    const Row rows[] = {
        {"above the floor", 1000, 3},
        {"below the floor", 1e-9, -5},
        {"at the floor", 1e-5, -5},
        {"zero", 0, -5},
        {"negative", -1, -5},
        {"NaN", cNaN, -5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_DOUBLE_EQ(Log10tolerant(row.x, -5), row.expected);
    }
    ExpectSameReals(Log10tolerantA(AReal{1000, 0, 1e-9, 10}, -5), {3, -5, -5, 1});
}

TEST(AkuArrayTest, SumsAndWholeArrayTests)
{
    EXPECT_EQ(Sum_(AReal{}), 0.0);
    EXPECT_DOUBLE_EQ(Sum_(AReal{1.5, -0.5, 4}), 5.0);
    // Index order, rounding after every addition: 1 vanishes beside 1e16 twice over.
    EXPECT_EQ(Sum_(AReal{1e16, 1, 1, -1e16}), 0.0);

    // Both whole-array tests hold for an empty array, so callers that need at least one element
    // must check the length themselves.
    EXPECT_TRUE(AllZero(AReal{}));
    EXPECT_TRUE(AllZero(Asingle{}));
    EXPECT_TRUE(AllZero(AReal{0, -0.0}));
    // The zero test has no tolerance: -0.0 counts as zero, but 1e-300 does not.
    EXPECT_FALSE(AllZero(AReal{0, 1e-300}));
    EXPECT_FALSE(AllZero(Asingle{0, 1}));
    EXPECT_TRUE(AllBelow(AReal{}, -1e300));
    // The comparison is strict, so an element equal to the limit fails; a NaN element fails too,
    // as the last case shows.
    EXPECT_FALSE(AllBelow(AReal{1, 2}, 2));
    EXPECT_TRUE(AllBelow(AReal{1, 1.9}, 2));
    EXPECT_FALSE(AllBelow(AReal{cNaN}, 2));
}

} // namespace

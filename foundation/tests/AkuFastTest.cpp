// Tests of the fast array forms: fused sums, the level conversions with their faults and
// the clamp-and-resume of the guarded forms, the complex exponential on the table, the
// in-place additions, the appends, and the length checks the original left out.

#include "foundation/AkuFast.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "foundation/AkuFastTrig.h"
#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ScratchLog.h"
#include "foundation/tests/support/NotANumber.h"

namespace {

// Levels are sums of a few correctly rounded logarithms; 1e-9 dB is far below any
// difference that matters and far above the rounding of the last bits.
constexpr double kLevelTolerance = 1e-9;

void ExpectReals(const AReal& actual, const AReal& expected, double tolerance = kLevelTolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(actual[i], expected[i], tolerance);
    }
}

struct ThrowingCall {
    const char* name;
    std::function<void()> call;
};

TEST(AkuFastTest, FusedSums)
{
    ExpectReals(SumMul_(AReal{1, 2}, 2.0, AReal{10, 20}), {21, 42});
    ExpectReals(SumMul_(AReal{1, 2}, AReal{3, 4}, AReal{5, 6}), {16, 26});
    ExpectReals(MulSum_(2.0, AReal{1, 2}, AReal{3, 4}), {8, 12});
    ExpectReals(MulSum_(AReal{2, 3}, AReal{1, 2}, AReal{3, 4}), {8, 18});
    ExpectReals(SumNorm(AReal{1}, AC{{3, 4}}), {26});
    const CV2 v = SumMul_(CV2{1, 2}, 3.0, CV2{1, -1});
    EXPECT_EQ(v.x, 4);
    EXPECT_EQ(v.y, -1);
    const CV2 w = SumMul_(1.0, 2.0, CV2{3, 4});
    EXPECT_EQ(w.x, 7);
    EXPECT_EQ(w.y, 9);
    const CV3 p = SumMul_(CV3{1, 2, 3}, -1.0, CV3{1, 1, 1});
    EXPECT_EQ(p.z, 2);
    const AV3 line = SumMul_(AV3{{0, 0, 0}, {1, 1, 1}}, 2.0, AV3{{1, 0, 0}, {0, 0, 1}});
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[0].x, 2);
    EXPECT_EQ(line[1].z, 3);
    // The result has the length of the operand the form runs over; longer right-hand
    // operands are allowed.
    ExpectReals(SumMul_(AReal{1}, 1.0, AReal{1, 5}), {2});
    ExpectReals(MulSum_(AReal{2, 2, 2}, AReal{1}, AReal{1, 9}), {4});
}

TEST(AkuFastTest, SumNormNeedsEqualLengths)
{
    try {
        SumNorm(AReal{1, 2}, AC{{1, 1}});
        FAIL() << "no math error";
    } catch (const EMathError& error) {
        EXPECT_EQ(error.what(), msg1011.Text());
    }
    EXPECT_THROW(SumNorm(AReal{1}, AC{{1, 1}, {2, 2}}), EMathError);
}

// The original read past a shorter right-hand array; here it is the length error of the
// functional forms, raised before anything is changed.
TEST(AkuFastTest, ShortRightHandOperandIsJstd)
{
    AReal a{10, 100};
    AReal shortB{1};
    Asingle singles{1, 2};
    const ThrowingCall rows[] = {
        {"SumMul_ factor", [&] { SumMul_(a, 2.0, shortB); }},
        {"SumMul_ arrays, b", [&] { SumMul_(a, shortB, a); }},
        {"SumMul_ arrays, c", [&] { SumMul_(a, a, shortB); }},
        {"SumMul_ AV3", [&] { SumMul_(AV3(2), 1.0, AV3(1)); }},
        {"MulSum_ factor", [&] { MulSum_(2.0, a, shortB); }},
        {"MulSum_ arrays, a", [&] { MulSum_(shortB, a, a); }},
        {"MulSum_ arrays, c", [&] { MulSum_(a, a, shortB); }},
        {"MulLog10Div", [&] { MulLog10Div(10, a, shortB); }},
        {"MulLog10Mul", [&] { MulLog10Mul(10, a, shortB); }},
        {"SafeMulLog10Div", [&] { SafeMulLog10Div(10, a, shortB); }},
        {"SafeMulLog10Mul", [&] { SafeMulLog10Mul(10, a, shortB); }},
        {"AddTo", [&] { AddTo(a, shortB); }},
        {"AddTo single", [&] { AddTo(singles, Asingle{1}); }},
        {"SubFrom", [&] { SubFrom(a, shortB); }},
    };
    for (const ThrowingCall& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no math error";
        } catch (const EMathError& error) {
            EXPECT_STREQ(error.what(), "jstd");
        }
    }
    ExpectReals(a, {10, 100}, 0);
    ExpectReals(shortB, {1}, 0);
    EXPECT_EQ(singles, (Asingle{1, 2}));
}

TEST(AkuFastTest, LevelConversions)
{
    AReal a{100, 1};
    MulLog10(10, a);
    ExpectReals(a, {20, 0});
    a = {100, 1000};
    SubMulLog10(50, 10, a);
    ExpectReals(a, {30, 20});
    a = {100, 1000};
    MulLog10Div(10, a, 10.0);
    ExpectReals(a, {10, 20});
    a = {100, 1000};
    MulLog10Div(20, a, AReal{1, 100});
    ExpectReals(a, {40, 20});
    a = {100, 1};
    MulLog10Mul(10, a, 10.0);
    ExpectReals(a, {30, 10});
    a = {100, 1};
    MulLog10Mul(10, a, AReal{0.1, 1000});
    ExpectReals(a, {10, 30});
    a = {100, 0.5};
    Log10Mul(a, 2.0);
    ExpectReals(a, {std::log10(200.0), 0});
    // The quotient and the product are formed in extended precision, as the original kept
    // them: 1e-300/1e300 and 1e300*1e300 neither underflow nor overflow.
    a = {1e-300};
    MulLog10Div(10, a, 1e300);
    ExpectReals(a, {-6000});
    a = {1e300};
    MulLog10Mul(10, a, 1e300);
    ExpectReals(a, {6000});
}

TEST(AkuFastTest, LevelConversionFaultsStopAtTheElement)
{
    struct Row {
        const char* name;
        std::function<void(AReal&)> convert;
    };
    const Row rows[] = {
        {"MulLog10", [](AReal& a) { MulLog10(10, a); }},
        {"SubMulLog10", [](AReal& a) { SubMulLog10(0, 10, a); }},
        {"MulLog10Div scalar", [](AReal& a) { MulLog10Div(10, a, 1.0); }},
        {"MulLog10Div array", [](AReal& a) { MulLog10Div(10, a, AReal{1, 1, 1}); }},
        {"MulLog10Mul scalar", [](AReal& a) { MulLog10Mul(10, a, 1.0); }},
        {"MulLog10Mul array", [](AReal& a) { MulLog10Mul(10, a, AReal{1, 1, 1}); }},
        {"Log10Mul", [](AReal& a) { Log10Mul(a, 1.0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const double bad : {0.0, -1.0, cNaN}) {
            SCOPED_TRACE(bad);
            AReal a{100, bad, 10};
            EXPECT_THROW(row.convert(a), EMathError);
            // The element before the fault is converted; it and the rest are left alone.
            EXPECT_NE(a[0], 100);
            EXPECT_EQ(a[2], 10);
        }
    }
    AReal a{10};
    EXPECT_THROW(MulLog10Div(10, a, 0.0), EMathError);
    EXPECT_THROW(MulLog10Div(10, a, AReal{0}), EMathError);
    EXPECT_EQ(a[0], 10);
}

TEST(AkuFastTest, GuardedConversionsResumeClamped)
{
    AReal a{100, 0};
    AReal b{1, 1};
    SafeMulLog10Div(10, a, b);
    ExpectReals(a, {20, -3000});

    a = {10};
    SafeMulLog10Div(10, a, 0.0);
    ExpectReals(a, {3010});

    // Every element from the failed one on is clamped, also those that would have
    // converted: 1e301 becomes 1e300.
    a = {1, 0, 1e301};
    b = {1, 1, 1};
    SafeMulLog10Div(10, a, b);
    ExpectReals(a, {0, -3000, 3000});

    // The clamped divisor is written back into b from the failed element on.
    a = {10, 10, 10, 10};
    b = {0.1, 0, -5, 2};
    SafeMulLog10Div(10, a, b);
    ExpectReals(a, {20, 3010, 3010, 10 * std::log10(5.0)});
    ExpectReals(b, {0.1, 1e-300, 1e-300, 2}, 0);

    // The scalar divisor is clamped for the computation only; NaN counts as high.
    a = {cNaN, -3};
    SafeMulLog10Div(10, a, 1.0);
    ExpectReals(a, {3000, -3000});

    a = {0, 2};
    b = {1, cNaN};
    SafeMulLog10Mul(10, a, b);
    ExpectReals(a, {-3000, 10 * std::log10(2e300)});
    ExpectReals(b, {1, 1e300}, 0);

    // Nothing fails: the guarded form is the plain one.
    a = {1e300};
    b = {1e300};
    SafeMulLog10Mul(10, a, b);
    ExpectReals(a, {6000});
}

TEST(AkuFastTest, FailureInTheClampedPassReachesTheCaller)
{
    // x*log10(1e-300) beyond the double range.
    AReal a{10, 0};
    EXPECT_THROW(SafeMulLog10Div(1e307, a, 1.0), EMathError);
    EXPECT_EQ(a[0], 1e307);
    EXPECT_EQ(a[1], 1e-300);
}

TEST(AkuFastTest, InPlaceAdditions)
{
    AInteger ints{1, -2};
    AddTo(ints, 3);
    EXPECT_EQ(ints, (AInteger{4, 1}));
    AReal reals{1, 2};
    AddTo(reals, 0.5);
    ExpectReals(reals, {1.5, 2.5}, 0);
    AddTo(reals, AReal{1, 1, 7});
    ExpectReals(reals, {2.5, 3.5}, 0);
    SubFrom(reals, AReal{0.5, 0.5});
    ExpectReals(reals, {2, 3}, 0);
    SubFrom(reals, 2.0);
    ExpectReals(reals, {0, 1}, 0);
    AddTo(reals, reals);
    ExpectReals(reals, {0, 2}, 0);
    Asingle singles{1, 2};
    AddTo(singles, 0.5);
    EXPECT_EQ(singles, (Asingle{1.5f, 2.5f}));
    AddTo(singles, Asingle{1, 1});
    EXPECT_EQ(singles, (Asingle{2.5f, 3.5f}));

    AInteger high{2147483000};
    EXPECT_THROW(AddTo(high, 1000), ERangeError);
    Asingle big{3e38f};
    EXPECT_THROW(AddTo(big, 1e38), EMathError);
    EXPECT_THROW(AddTo(big, Asingle{3e38f}), EMathError);
}

TEST(AkuFastTest, Appends)
{
    AReal reals{1, 2};
    AppendTo(reals, reals);
    EXPECT_EQ(reals, (AReal{1, 2, 1, 2}));
    AppendTo(reals, 3.5);
    EXPECT_EQ(reals.back(), 3.5);
    AInteger ints{1};
    AppendTo(ints, AInteger{2, 3});
    AppendTo(ints, -4);
    EXPECT_EQ(ints, (AInteger{1, 2, 3, -4}));
    AInt16 shorts{7};
    AppendTo(shorts, int16_t{-1});
    AppendTo(shorts, shorts);
    EXPECT_EQ(shorts, (AInt16{7, -1, 7, -1}));
    Astring texts{"a"};
    AppendTo(texts, std::string("b"));
    AppendTo(texts, texts);
    AppendTo(texts, texts[0]);
    EXPECT_EQ(texts, (Astring{"a", "b", "a", "b", "a"}));

    AInteger only{6};
    OnlyNewAppendTo(only, AInteger{5, 5, 6});
    EXPECT_EQ(only, (AInteger{6, 5, 5}));
    OnlyNewAppendTo(only, only);
    EXPECT_EQ(only, (AInteger{6, 5, 5}));
    AInteger empty;
    OnlyNewAppendTo(empty, AInteger{});
    EXPECT_TRUE(empty.empty());
}

// gTrig with the table on or off; the off case writes its warning to a run log in a
// temporary folder.
class AkuFastTrigTable : public ::testing::Test {
protected:
    void TearDown() override { gTrig.reset(); }

    static void MakeTrig(int32_t n)
    {
        gTrig = std::make_unique<Ctrigonom>(n);
        gTrig->MakeTable();
    }

    test_support::ScratchLog mScratch{"akufast-test"};
};

TEST_F(AkuFastTrigTable, MulExpOnAndOff)
{
    for (const int32_t n : {16384, 0}) {
        SCOPED_TRACE(n);
        MakeTrig(n);
        AC c{{0, 0}};
        MulExp(2, c);
        EXPECT_EQ(c[0].re, 2);
        EXPECT_EQ(c[0].im, 0);
        // 0.5*e^(ln 2) at a quarter turn.
        c = {{std::numbers::ln2, std::numbers::pi / 2}};
        MulExp(0.5, c);
        EXPECT_NEAR(c[0].re, 0, 1e-15);
        EXPECT_NEAR(c[0].im, 1, 1e-15);
    }
}

TEST_F(AkuFastTrigTable, MulExpFaults)
{
    MakeTrig(16384);
    AC c{{0, 1}, {800, 0}, {0, 1}};
    EXPECT_THROW(MulExp(1, c), EMathError);
    // Elements before the fault are converted, the rest left alone.
    EXPECT_NE(c[0].re, 0);
    EXPECT_EQ(c[2].re, 0);
    AC angle{{0, cNaN}};
    EXPECT_THROW(MulExp(1, angle), EMathError);
    // e^800 overflows whatever the factor: a factor 0 must not turn it into NaN.
    for (const double factor : {0.0, 1e-300}) {
        SCOPED_TRACE(factor);
        AC overflow{{800, 0}};
        EXPECT_THROW(MulExp(factor, overflow), EMathError);
        EXPECT_EQ(overflow[0].re, 800);
    }
    gTrig.reset();
    AC any{{0, 0}};
    EXPECT_THROW(MulExp(1, any), CAkuErr);
}

} // namespace

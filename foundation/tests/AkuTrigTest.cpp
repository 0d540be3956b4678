// Tests of the trigonometry table and the complex exponentials built on it: construction
// and its warning, exact values at the quarter turns, wrap-around and rounding of indices,
// the error bound over a dense sweep, the trapped tangent and angles without an index.

#include "foundation/AkuFastTrig.h"
#include "foundation/AkuTrig.h"

#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ScratchLog.h"
#include "foundation/tests/support/NotANumber.h"

namespace {

// Checks the table-driven sine, cosine and tangent, the complex exponentials that read the same
// table through the global gTrig, and a quarter-turn rotation. Tests either build a local table or
// install a global one; in both cases construction sets the size and scale, and MakeTable must
// follow before lookups give real values. An angle is scaled to index units, rounded and wrapped
// to the table size, so expected values are often exact table entries rather than approximations.
// Size 0 selects the library functions instead, and bad sizes or angles surface as exceptions.
constexpr double kPi = std::numbers::pi;

// Every test runs with a run log in a temporary folder, since a table that is switched off
// reports so there; gTrig is dropped afterwards.
class AkuTrigTest : public ::testing::Test {
protected:
    // gTrig outlives a single test, so without this reset ExponentialFaults could find a table
    // left by an earlier test and its CAkuErr expectations would fail.
    void TearDown() override { gTrig.reset(); }

    // The visible log, as the copy step after each warning leaves it.
    std::string LogText() const { return mScratch.VisibleLogText(); }

    // Construction only sizes the table and sets the scale; MakeTable fills it. For a switched-off
    // size the pair still logs just one warning.
    static Ctrigonom Built(int32_t n)
    {
        Ctrigonom trig(n);
        trig.MakeTable();
        return trig;
    }

    // Replaces any earlier global table, so a test can switch from table lookup to the exact
    // functions by calling it again with 0.
    static void MakeGlobal(int32_t n)
    {
        gTrig = std::make_unique<Ctrigonom>(n);
        gTrig->MakeTable();
    }

    test_support::ScratchLog mScratch{"akutrig-test"};
};

TEST_F(AkuTrigTest, ExactValuesAtTheQuarterTurns)
{
    const Ctrigonom trig = Built(16384);
    EXPECT_EQ(trig.mQuarter, 4096);
    EXPECT_EQ(trig.mMask, 16383);
    struct Row {
        const char* name;
        double angle;
        double sine;
    };
    // With 16384 entries, -pi/2 scales to -4096, and masking with 16383 gives 12288, the entry for
    // 3pi/2.
    const Row rows[] = {
        {"0", 0, 0},
        {"pi/2", kPi / 2, 1},
        {"pi", kPi, 0},
        {"3pi/2", 3 * kPi / 2, -1},
        {"2pi", 2 * kPi, 0},
        {"-pi/2 wraps to 12288", -kPi / 2, -1},
        {"-pi", -kPi, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(trig.FastSin(row.angle), row.sine);
    }
    EXPECT_EQ(trig.FastCos(kPi), -1);
    EXPECT_EQ(trig.FastCos(0), 1);
    // 9pi/4 scales to 18432, which wraps to 2048, the same entry as pi/4.
    EXPECT_EQ(trig.FastSin(9 * kPi / 4), trig.FastSin(kPi / 4));
    EXPECT_EQ(trig.FastSin(249.75 * kPi), trig.FastSin(7 * kPi / 4));
    // The comparison before this one would also pass if both lookups were wrong in the same way;
    // this ties the shared entry to the true value.
    EXPECT_NEAR(trig.FastSin(249.75 * kPi), -std::sqrt(0.5), 1e-12);
}

TEST_F(AkuTrigTest, IndicesRoundHalvesToEvenAndWrap)
{
    const Ctrigonom trig = Built(16384);
    const AReal& table = trig.Table();
    // Ties go to the even index: 0.5 to 0, 1.5 to 2 and 2.5 to 2. Rounding halves upwards would
    // give 1, 2 and 3.
    EXPECT_EQ(trig.VeryFastSin(0.5), table[0]);
    EXPECT_EQ(trig.VeryFastSin(1.5), table[2]);
    EXPECT_EQ(trig.VeryFastSin(2.5), table[2]);
    // The VeryFast forms take an angle already in index units. The cosine reads a quarter table
    // further on, so -1 becomes 16383 for the sine but -1 + 4096 = 4095 for the cosine.
    EXPECT_EQ(trig.VeryFastSin(-1), table[16383]);
    EXPECT_EQ(trig.VeryFastCos(-1), table[4095]);
    EXPECT_EQ(trig.VeryFastSin(16384.0 * 1000 + 3), table[3]);
    EXPECT_EQ(trig.VeryFastCos(12288), table[0]);
    EXPECT_DOUBLE_EQ(trig.VeryFastTan(5), table[5] / table[4101]);
    // The largest scaled angles that still have a 64-bit index.
    EXPECT_EQ(trig.VeryFastSin(-9223372036854775808.0), table[0]);
    // This is 2^63 - 1024, the last double below 2^63.
    EXPECT_NO_THROW(trig.VeryFastSin(9223372036854774784.0));
}

TEST_F(AkuTrigTest, WithinHalfAStepOfTheExactFunctions)
{
    // Every angle is moved to the nearest table angle, at most half a step (pi/n) away;
    // sine and cosine move by no more than the angle does.
    for (const int32_t n : {4, 64, 16384, 32768}) {
        SCOPED_TRACE(n);
        const Ctrigonom trig = Built(n);
        // For n = 4 the bound is about 0.785, for 32768 about 0.0001; the small addend leaves room
        // for floating-point rounding.
        const double bound = kPi / n + 1e-12;
        // The sweep runs from -20 to 20 radians, a little over three turns each way, so wrapping
        // is covered for both signs.
        for (int32_t k = -200000; k <= 200000; ++k) {
            const double angle = k * 1e-4;
            ASSERT_NEAR(trig.FastSin(angle), std::sin(angle), bound) << angle;
            ASSERT_NEAR(trig.FastCos(angle), std::cos(angle), bound) << angle;
        }
    }
}

TEST_F(AkuTrigTest, TangentAtAQuarterTurnIsAMathError)
{
    const Ctrigonom trig = Built(16384);
    EXPECT_NEAR(trig.FastTan(kPi / 4), 1, 1e-15);
    EXPECT_DOUBLE_EQ(trig.FastTan(1), trig.FastSin(1) / trig.FastCos(1));
    EXPECT_THROW(trig.FastTan(kPi / 2), EMathError);
    EXPECT_THROW(trig.FastTan(-kPi / 2), EMathError);
    // The cosine index is 12288 + 4096 = 16384, which wraps to entry 0, so the divisor is exactly
    // zero.
    EXPECT_THROW(trig.VeryFastTan(4096 * 3), EMathError);
}

TEST_F(AkuTrigTest, AnglesWithoutAnIndexAreMathErrors)
{
    const Ctrigonom trig = Built(1024);
    // 1e17 is finite, but times 1024 / (2 pi) it is about 1.6e19, above the 64-bit limit of about
    // 9.2e18.
    const double angles[] = {cNaN, std::numeric_limits<double>::infinity(), -1e300, 1e17};
    for (const double angle : angles) {
        SCOPED_TRACE(angle);
        EXPECT_THROW(trig.FastSin(angle), EMathError);
        EXPECT_THROW(trig.FastCos(angle), EMathError);
        EXPECT_THROW(trig.FastTan(angle), EMathError);
        // No scaling happens here, and 1e17 by itself would fit a 64-bit index; the factor 1e3
        // pushes it out of range.
        EXPECT_THROW(trig.VeryFastSin(angle * 1e3), EMathError);
    }
    EXPECT_THROW(trig.VeryFastCos(9223372036854775808.0), EMathError);
}

TEST_F(AkuTrigTest, EmptyUntilMakeTable)
{
    const Ctrigonom trig(16384);
    // The entries exist but are still zero, so even the sine of a quarter turn reads 0.
    EXPECT_EQ(trig.FastSin(kPi / 2), 0);
    EXPECT_EQ(trig.FastCos(0), 0);
    EXPECT_EQ(trig.Table().size(), 16384u);
    EXPECT_DOUBLE_EQ(trig.mStep, 2 * kPi / 16384);
    EXPECT_DOUBLE_EQ(trig.mFactor, 16384 / (2 * kPi));
}

TEST_F(AkuTrigTest, InvalidSizesAreRangeErrors)
{
    struct Row {
        const char* name;
        int32_t n;
        const Alangu* message;
    };
    const Row rows[] = {
        {"3", 3, &msg1013},
        {"12", 12, &msg1013},
        // The power-of-two test comes first.
        {"40000", 40000, &msg1013},
        {"65536", 65536, &msg1014},
        {"2^30", 1 << 30, &msg1014},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            Ctrigonom trig(row.n);
            ADD_FAILURE() << "no range error";
        } catch (const ERangeError& error) {
            EXPECT_EQ(error.what(), Format(*row.message, {row.n}));
        }
    }
    // A rejected size throws without counting a warning, unlike a switched-off one.
    EXPECT_EQ(gWarnCountRemaining.load(), 0);
    const Ctrigonom largest = Built(32768);
    EXPECT_EQ(largest.mSize, 32768);
    EXPECT_EQ(largest.FastSin(kPi / 2), 1);
    // With four entries the quarter is 1, so the cosine of pi reads entry 2 + 1 = 3, which is -1.
    EXPECT_EQ(Built(4).FastCos(kPi), -1);
}

TEST_F(AkuTrigTest, SwitchedOffTablesWarnAndUseTheExactFunctions)
{
    // 1 and 2 entries have no quarter index; they run like a table that is off rather
    // than answer FastSin(0) = -1.
    const int32_t sizes[] = {0, -5, 1, 2};
    // Count and log accumulate over the loop, because all sizes share one fixture and its log.
    int32_t warnings = 0;
    std::string expectedLog;
    for (const int32_t n : sizes) {
        SCOPED_TRACE(n);
        const Ctrigonom trig = Built(n);
        ++warnings;
        expectedLog += msg1012.Text() + "\r\n";
        EXPECT_EQ(gWarnCountRemaining.load(), warnings);
        EXPECT_EQ(LogText(), expectedLog);
        EXPECT_EQ(trig.mSize, 0);
        // A factor of 1 makes scaled and plain angles the same, which is why the VeryFast forms
        // below must equal the library functions of x itself.
        EXPECT_EQ(trig.mFactor, 1);
        EXPECT_EQ(trig.mStep, 1);
        EXPECT_TRUE(trig.Table().empty());
        for (const double x : {0.0, 0.3, -2.0, kPi / 2, 1e6}) {
            SCOPED_TRACE(x);
            EXPECT_EQ(trig.FastSin(x), std::sin(x));
            EXPECT_EQ(trig.FastCos(x), std::cos(x));
            EXPECT_EQ(trig.FastTan(x), std::tan(x));
            EXPECT_EQ(trig.VeryFastSin(x), std::sin(x));
            EXPECT_EQ(trig.VeryFastCos(x), std::cos(x));
            EXPECT_EQ(trig.VeryFastTan(x), std::tan(x));
        }
        // The library tangent gives a large finite value at a quarter turn.
        EXPECT_TRUE(std::isfinite(trig.FastTan(kPi / 2)));
    }
}

TEST_F(AkuTrigTest, WarningNeedsAnOpenLog)
{
    gLogFile.Close();
    EXPECT_THROW(Ctrigonom trig(0), EInOutError);
    // A warning that could not be written is not counted either.
    EXPECT_EQ(gWarnCountRemaining.load(), 0);
}

TEST_F(AkuTrigTest, ComplexExponentials)
{
    MakeGlobal(16384);
    const CC minusOne = ExpJ_(kPi);
    EXPECT_EQ(minusOne.re, -1);
    EXPECT_EQ(minusOne.im, 0);
    const CC one = Exp_(CC{0, 0});
    EXPECT_EQ(one.re, 1);
    EXPECT_EQ(one.im, 0);
    // e^(ln 2 + j pi/2) is 2j. The real part is exactly 0 because the cosine comes from a zero
    // entry, while the modulus carries rounding from the exponential.
    const CC twoJ = Exp_(CC{std::numbers::ln2, kPi / 2});
    EXPECT_EQ(twoJ.re, 0);
    EXPECT_NEAR(twoJ.im, 2, 1e-15);

    MakeGlobal(0);
    const CC exact = ExpJ_(kPi);
    EXPECT_EQ(exact.re, -1);
    // The library sine of the rounded pi is tiny but not zero, which shows that the table is no
    // longer used.
    EXPECT_EQ(exact.im, std::sin(kPi));
    const CC exactOne = Exp_(CC{0, 0});
    EXPECT_EQ(exactOne.re, 1);
    EXPECT_EQ(exactOne.im, 0);
}

TEST_F(AkuTrigTest, ArrayExponentialsAgainstStdComplex)
{
    MakeGlobal(16384);
    // Modulus exact, phase within half a table step: each part within |z| * pi/n.
    const double bound = kPi / 16384 + 1e-12;
    AReal angles;
    AC values;
    for (int32_t k = -50; k <= 50; ++k) {
        angles.push_back(k * 0.37);
        values.push_back(CC{k * 0.05, k * 0.37});
    }
    const AC phasors = ExpJ_(angles);
    const AC exponentials = Exp_(values);
    ASSERT_EQ(phasors.size(), angles.size());
    ASSERT_EQ(exponentials.size(), values.size());
    for (std::size_t i = 0; i < angles.size(); ++i) {
        SCOPED_TRACE(i);
        const std::complex<double> p = std::polar(1.0, angles[i]);
        EXPECT_NEAR(phasors[i].re, p.real(), bound);
        EXPECT_NEAR(phasors[i].im, p.imag(), bound);
        const std::complex<double> e = std::exp(std::complex<double>(values[i].re, values[i].im));
        // The phase error is multiplied by the modulus, which reaches e^2.5, about 12.2, at the
        // last element.
        EXPECT_NEAR(exponentials[i].re, e.real(), std::abs(e) * bound);
        EXPECT_NEAR(exponentials[i].im, e.imag(), std::abs(e) * bound);
    }
    const AReal real = Exp_(AReal{0, 1, -1});
    ASSERT_EQ(real.size(), 3u);
    EXPECT_EQ(real[0], 1);
    EXPECT_EQ(real[1], std::exp(1.0));
    EXPECT_EQ(real[2], std::exp(-1.0));
    EXPECT_TRUE(Exp_(AC{}).empty());
    EXPECT_TRUE(ExpJ_(AReal{}).empty());
}

TEST_F(AkuTrigTest, ExponentialFaults)
{
    // e^710 exceeds the double range, whose limit lies near e^709.78. One such element fails the
    // whole array, whereas underflow simply gives 0. Neither call needs gTrig.
    EXPECT_THROW(Exp_(AReal{1, 710}), EMathError);
    EXPECT_EQ(Exp_(AReal{-1000})[0], 0);
    // The complex forms need the table.
    EXPECT_THROW(Exp_(CC{0, 0}), CAkuErr);
    EXPECT_THROW(Exp_(AC{{0, 0}}), CAkuErr);
    EXPECT_THROW(ExpJ_(0.0), CAkuErr);
    EXPECT_THROW(ExpJ_(AReal{0}), CAkuErr);
    MakeGlobal(256);
    EXPECT_THROW(Exp_(CC{710, 0}), EMathError);
    EXPECT_THROW(ExpJ_(cNaN), EMathError);
    // The first element is valid; the second has a phase too large for an index, and the call
    // throws instead of returning a partial result.
    EXPECT_THROW(Exp_(AC{{0, 0}, {0, 1e300}}), EMathError);
}

// Needs neither log nor table, hence no fixture: (x, y) becomes (-y, x), with exact results.
TEST(AkuTrigRotate, QuarterTurnCounterClockwise)
{
    const CV2 up = Rotate_(CV2{1, 0});
    EXPECT_EQ(up.x, 0);
    EXPECT_EQ(up.y, 1);
    const CV2 left = Rotate_(CV2{0, 1});
    EXPECT_EQ(left.x, -1);
    EXPECT_EQ(left.y, 0);
}

} // namespace

// Tests of the w(z) table: grid look-up, the exact fall-back and its count, the switched-off
// table with its warning, and the sizes that are refused.

#include "acoustics/FastWofz.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "acoustics/tests/AcousticsTestSupport.h"
#include "base/Exceptions.h"
#include "acoustics/aku3.h"

namespace {

using namespace acoustics_test;

// Each test gets a scratch folder with an open run log.
class CwofzTest : public testing::Test {
protected:
    ScratchLog mScratch;
};

TEST_F(CwofzTest, LooksUpTheNearestGridPoint)
{
    // The kernel's rectangle with a small table: step 200/19 along both axes.
    Cwofz table(20);
    table.MakeTable(CC{0, -2}, CC{200, 198});
    CC w, exact;
    table.FastWofz(CC{0, -2}, w);  // entry (0, 0)
    wofz(CC{0, -2}, exact);
    EXPECT_FLOAT_EQ(float(w.re), float(exact.re));
    EXPECT_FLOAT_EQ(float(w.im), float(exact.im));
    // A point 0.4 steps away still gets the grid point's value.
    const double step = 200.0 / 19;
    table.FastWofz(CC{step * 3 + 0.4 * step, -2 + step * 2 - 0.4 * step}, w);
    wofz(CC{step * 3, -2 + step * 2}, exact);
    EXPECT_FLOAT_EQ(float(w.re), float(exact.re));
    EXPECT_FLOAT_EQ(float(w.im), float(exact.im));
    EXPECT_EQ(table.ExactCount(), 0);
}

TEST_F(CwofzTest, OutsideIsExactAndCounted)
{
    Cwofz table(2000);
    table.MakeTable(CC{0, -2}, CC{200, 198});
    CC w, exact;
    // More than half a step beyond the last column.
    table.FastWofz(CC{200.1, 0}, w);
    wofz(CC{200.1, 0}, exact);
    EXPECT_EQ(w.re, exact.re);
    EXPECT_EQ(w.im, exact.im);
    EXPECT_EQ(table.ExactCount(), 1);
    table.FastWofz(CC{-1, 0.5}, w);
    // Arguments that are no number go to the exact routine, not into an index.
    table.FastWofz(CC{std::numeric_limits<double>::infinity(), 1}, w);
    table.FastWofz(CC{1, std::nan("")}, w);
    EXPECT_EQ(table.ExactCount(), 4);
    table.WriteLog();
    const std::string log = mScratch.Text();
    EXPECT_NE(log.find("doch es erfolgten 4 Aufrufe der Originalfunktion wofz()."), std::string::npos);
    // A new table resets the count.
    table.MakeTable(CC{0, -2}, CC{200, 198});
    EXPECT_EQ(table.ExactCount(), 0);
}

TEST_F(CwofzTest, SwitchedOffTableWarnsOnceAndIsExact)
{
    Cwofz table(0);
    table.MakeTable(CC{0, -2}, CC{200, 198});
    CC w, exact;
    table.FastWofz(CC{1, 1}, w);
    wofz(CC{1, 1}, exact);
    EXPECT_EQ(w.re, exact.re);
    EXPECT_EQ(w.im, exact.im);
    table.WriteLog();
    EXPECT_EQ(gWarnCountRemaining.load(), 1);
    const std::string log = mScratch.Text();
    EXPECT_EQ(log, "WARN: FastWofz() ist abgeschaltet (AccelWofz=0). Es wird eine Spur genauer "
                   "aber langsamer gerechnet.\n");
}

TEST_F(CwofzTest, RefusedSizesAndRectangles)
{
    // A single grid point has no step: the original divided by zero.
    EXPECT_THROW(Cwofz(1), ERangeError);
    EXPECT_THROW(Cwofz(50000), ERangeError);
    Cwofz table(3);
    EXPECT_THROW(table.MakeTable(CC{0, 0}, CC{0, 1}), EMathError);
    EXPECT_THROW(table.MakeTable(CC{1, 0}, CC{0, 1}), EMathError);
    EXPECT_EQ(gWarnCountRemaining.load(), 0);
}

TEST_F(CwofzTest, GlobalTableOrExact)
{
    CC w, exact;
    gWofz.reset();
    GlobalWofz(CC{0.5, 0.5}, w);
    wofz(CC{0.5, 0.5}, exact);
    EXPECT_EQ(w.re, exact.re);
    gWofz = std::make_unique<Cwofz>(3);
    gWofz->MakeTable(CC{0, 0}, CC{2, 2});
    GlobalWofz(CC{0.9, 1.1}, w);  // grid point (1, 1)
    wofz(CC{1, 1}, exact);
    EXPECT_FLOAT_EQ(float(w.re), float(exact.re));
    gWofz.reset();
}

} // namespace

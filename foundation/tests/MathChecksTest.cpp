// Tests of the checked arithmetic: the text and kind of the trap errors, and which inputs
// of the checked quotient and exponential count as the original's traps. SingleFrom is
// tested with the single-precision array forms (AkuArrayTest).

#include "foundation/MathChecks.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/NotANumber.h"

namespace {

const double cInf = std::numeric_limits<double>::infinity();

TEST(MathChecksTest, TrapErrorsNameTheRoutineWithAFullStop)
{
    try {
        ThrowMath("Div_");
        ADD_FAILURE() << "no math error";
    } catch (const EMathError& error) {
        EXPECT_EQ(std::string(error.what()), "Fehler in der Routine: Div_.");
    }
    try {
        ThrowRange("ToOctaves");
        ADD_FAILURE() << "no range error";
    } catch (const ERangeError& error) {
        EXPECT_EQ(std::string(error.what()), msgErrInProc.Text() + "ToOctaves.");
    }
}

TEST(MathChecksTest, CheckedDivideTrapsOnlyZeroDivisorsAndOverflow)
{
    struct Row {
        const char* name;
        double x, y;
        double expected; // NaN: the quotient is NaN
    };
    const Row rows[] = {
        {"plain", 1.0, 4.0, 0.25},
        {"zero dividend", 0.0, -3.0, -0.0},
        {"underflow is no trap", 1e-300, 1e300, 0.0},
        {"infinite dividend passes", cInf, 2.0, cInf},
        {"NaN passes", cNaN, 2.0, cNaN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const double q = CheckedDivide(row.x, row.y, "X");
        if (std::isnan(row.expected))
            EXPECT_TRUE(std::isnan(q));
        else
            EXPECT_EQ(q, row.expected);
    }
    struct Trap {
        const char* name;
        double x, y;
    };
    const Trap traps[] = {
        {"zero divisor", 1.0, 0.0}, {"0/0", 0.0, 0.0}, {"overflow", 1e300, 1e-300},
        {"NaN over zero", cNaN, 0.0},
    };
    for (const Trap& trap : traps) {
        SCOPED_TRACE(trap.name);
        EXPECT_THROW(CheckedDivide(trap.x, trap.y, "X"), EMathError);
    }
}

TEST(MathChecksTest, CheckedExpTrapsOnlyAnOverflowFromAFiniteExponent)
{
    EXPECT_EQ(CheckedExp(0.0, "X"), 1.0);
    EXPECT_EQ(CheckedExp(-1000.0, "X"), 0.0); // underflow is no trap
    EXPECT_EQ(CheckedExp(cInf, "X"), cInf);
    EXPECT_TRUE(std::isnan(CheckedExp(cNaN, "X")));
    EXPECT_THROW(CheckedExp(710.0, "X"), EMathError);
}

} // namespace

// The checked mathematical functions: a domain error, a singularity, an overflow and a loss of
// precision end the call with CErr 12 of the math-error hook; an underflow gives 0.0; every
// other call gives the library's own result.
#include "gui/core/CheckedMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "base/Exceptions.h"

namespace {

// NaN compares false with every number, so a range test such as x < -1 || x > 1 lets it through;
// the rows that pass it make sure that it ends in the error all the same.
constexpr double cNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double cInf = std::numeric_limits<double>::infinity();
// Above zero but below the smallest normal double, about 2.2e-308.
constexpr double cSubnormal = 1e-310;

// The call is stored, not made, while the table is built, so that its exception is thrown inside
// the loop's try block.
struct ErrorRow {
    const char* name;
    std::function<double()> call;
};

TEST(CheckedMath, ErrorsEndTheCallWithErrorTwelve)
{
    // Several arguments lie just past a limit. The largest double is about 1.798e308 and its
    // natural logarithm about 709.78, so exp(710) overflows; hypot(1.5e308, 1.5e308) would be
    // about 2.12e308, although both arguments are finite.
    const ErrorRow rows[] = {
        {"sqrt of a negative number", [] { return checked::Sqrt(-1.0); }},
        {"sqrt of NaN", [] { return checked::Sqrt(cNaN); }},
        {"log of a negative number", [] { return checked::Log(-2.0); }},
        {"log of 0 (singularity)", [] { return checked::Log(0.0); }},
        {"log10 of 0 (singularity)", [] { return checked::Log10(0.0); }},
        {"log10 of infinity", [] { return checked::Log10(cInf); }},
        {"exp overflow", [] { return checked::Exp(710.0); }},
        {"exp of NaN", [] { return checked::Exp(cNaN); }},
        {"pow overflow", [] { return checked::Pow(10.0, 400.0); }},
        {"pow of 0 to a negative power (singularity)", [] { return checked::Pow(0.0, -1.0); }},
        {"pow of a negative base to a broken power", [] { return checked::Pow(-8.0, 1.0 / 3.0); }},
        {"asin outside [-1, 1]", [] { return checked::Asin(1.5); }},
        {"acos outside [-1, 1]", [] { return checked::Acos(-1.0000001); }},
        {"sin of 2^63 (loss of precision)", [] { return checked::Sin(9223372036854775808.0); }},
        {"cos of infinity", [] { return checked::Cos(-cInf); }},
        {"tan of NaN", [] { return checked::Tan(cNaN); }},
        {"atan of NaN", [] { return checked::Atan(cNaN); }},
        {"atan2 of NaN", [] { return checked::Atan2(1.0, cNaN); }},
        {"fmod by 0", [] { return checked::Fmod(5.0, 0.0); }},
        {"hypot overflow", [] { return checked::Hypot(1.5e308, 1.5e308); }},
        {"hypot of NaN", [] { return checked::Hypot(cNaN, 0.0); }},
    };
    for (const ErrorRow& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            // Reached only when the call returned. The failure is recorded without leaving the
            // loop, so the remaining rows still run.
            ADD_FAILURE() << "no error raised";
        } catch (const CErr& error) {
            // An exception of another type is not caught here: it leaves the loop and fails the
            // whole test.
            EXPECT_EQ(error.Code(), 12);
            // Source name and line are the same for every row, whichever function was called; they
            // are part of the expected error and not a position in this test.
            EXPECT_EQ(error.SourceFile(), "wdows_b");
            EXPECT_EQ(error.Line(), 87);
        }
    }
}

struct ValueRow {
    const char* name;
    std::function<double()> call;
    double expected;
};

TEST(CheckedMath, UnderflowGivesZeroAndValidCallsTheLibrarysResult)
{
    // exp(-720) is about 2e-313, which a double can still hold as a subnormal, yet 0.0 is
    // expected; for exp(-800) nothing representable is left. In the hypot row the squares, 9e400
    // and 16e400, would overflow while the result 5e200 fits, so a plain sqrt(x * x + y * y) would
    // fail there.
    const ValueRow rows[] = {
        {"exp underflow", [] { return checked::Exp(-800.0); }, 0.0},
        {"exp into the subnormal range", [] { return checked::Exp(-720.0); }, 0.0},
        {"pow underflow", [] { return checked::Pow(10.0, -400.0); }, 0.0},
        {"sin of a subnormal number", [] { return checked::Sin(cSubnormal); }, 0.0},
        {"atan2 of a tiny over a large number", [] { return checked::Atan2(1e-300, 1e300); }, 0.0},
        // Results compared with the library's own call: the checks must not change them.
        {"sqrt", [] { return checked::Sqrt(2.0); }, std::sqrt(2.0)},
        {"sqrt of 0", [] { return checked::Sqrt(0.0); }, 0.0},
        {"log of 1", [] { return checked::Log(1.0); }, 0.0},
        {"log10", [] { return checked::Log10(2000.0); }, std::log10(2000.0)},
        {"exp", [] { return checked::Exp(-3.5); }, std::exp(-3.5)},
        {"pow of a negative base to a whole power", [] { return checked::Pow(-2.0, 3.0); }, -8.0},
        {"pow of 0 to the power 0", [] { return checked::Pow(0.0, 0.0); }, 1.0},
        {"pow of 0 to a positive power", [] { return checked::Pow(0.0, 2.0); }, 0.0},
        {"sin", [] { return checked::Sin(1e6); }, std::sin(1e6)},
        {"cos", [] { return checked::Cos(0.25); }, std::cos(0.25)},
        {"tan", [] { return checked::Tan(-0.5); }, std::tan(-0.5)},
        {"asin of 1", [] { return checked::Asin(1.0); }, std::asin(1.0)},
        {"acos of 1", [] { return checked::Acos(1.0); }, 0.0},
        {"atan", [] { return checked::Atan(3.0); }, std::atan(3.0)},
        {"atan2 of (0, 0)", [] { return checked::Atan2(0.0, 0.0); }, 0.0},
        {"atan2", [] { return checked::Atan2(-1.0, -2.0); }, std::atan2(-1.0, -2.0)},
        {"fmod", [] { return checked::Fmod(-7.5, 2.0); }, std::fmod(-7.5, 2.0)},
        {"hypot of large numbers", [] { return checked::Hypot(3e200, 4e200); }, std::hypot(3e200, 4e200)},
        {"hypot of (0, 0)", [] { return checked::Hypot(0.0, 0.0); }, 0.0},
    };
    for (const ValueRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Compared exactly, without a tolerance: a result that differs from the library's in the
        // last bit fails. 0.0 and -0.0 count as equal, so the sign of a zero is not checked.
        EXPECT_EQ(row.call(), row.expected);
    }
}

} // namespace

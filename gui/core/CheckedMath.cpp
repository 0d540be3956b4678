// The checked mathematical functions of the front end (see CheckedMath.h): the library's own
// result, then the checks of its error kinds, each handed to the math-error hook.
#include "gui/core/CheckedMath.h"

#include <cmath>
#include <optional>

#include "gui/core/wdows_b.h"

namespace {

// 2^63: the floating-point unit reduced the argument of sin, cos and tan only below it.
constexpr double cTrigLimit = 9223372036854775808.0;

// Hands an error to the hook. Only an underflow comes back, with the value to return.
double Raise(EMathErrorType type, const char* name, double x, double y, double retval)
{
    RMathError record{type, name, x, y, retval};
    MathErrorHook(record);
    return record.retval;
}

// A NaN argument is a domain error, an infinite one an overflow that happened before.
std::optional<EMathErrorType> ArgumentError(double x, double y)
{
    if (std::isnan(x) || std::isnan(y))
        return EMathErrorType::Domain;
    if (std::isinf(x) || std::isinf(y))
        return EMathErrorType::Overflow;
    return std::nullopt;
}

bool IsTiny(double r)
{
    return r == 0.0 || std::fpclassify(r) == FP_SUBNORMAL;
}

// The common checks of a result from valid arguments: infinite is an overflow; 0 or
// subnormal where the exact result is not 0 (`mayUnderflow`) an underflow.
double Result(const char* name, double x, double y, double r, bool mayUnderflow)
{
    if (std::isinf(r))
        return Raise(EMathErrorType::Overflow, name, x, y, r);
    if (std::isnan(r))
        return Raise(EMathErrorType::Domain, name, x, y, r);
    if (mayUnderflow && IsTiny(r))
        return Raise(EMathErrorType::Underflow, name, x, y, r);
    return r;
}

// One-argument functions: the argument checks, the function's own condition, the result.
double Unary(const char* name, double x, double (*f)(double), std::optional<EMathErrorType> (*condition)(double),
             bool mayUnderflow)
{
    const double r = f(x);
    if (const auto error = ArgumentError(x, 0.0))
        return Raise(*error, name, x, 0.0, r);
    if (condition != nullptr)
        if (const auto error = condition(x))
            return Raise(*error, name, x, 0.0, r);
    return Result(name, x, 0.0, r, mayUnderflow);
}

std::optional<EMathErrorType> NegativeArgument(double x)
{
    if (x < 0.0)
        return EMathErrorType::Domain;
    return std::nullopt;
}

std::optional<EMathErrorType> LogArgument(double x)
{
    if (x == 0.0)
        return EMathErrorType::Singularity;
    return NegativeArgument(x);
}

std::optional<EMathErrorType> TrigArgument(double x)
{
    if (std::fabs(x) >= cTrigLimit)
        return EMathErrorType::LossOfPrecision;
    return std::nullopt;
}

std::optional<EMathErrorType> UnitInterval(double x)
{
    if (std::fabs(x) > 1.0)
        return EMathErrorType::Domain;
    return std::nullopt;
}

double LibSqrt(double x) { return std::sqrt(x); }
double LibLog(double x) { return std::log(x); }
double LibLog10(double x) { return std::log10(x); }
double LibExp(double x) { return std::exp(x); }
double LibSin(double x) { return std::sin(x); }
double LibCos(double x) { return std::cos(x); }
double LibTan(double x) { return std::tan(x); }
double LibAsin(double x) { return std::asin(x); }
double LibAcos(double x) { return std::acos(x); }
double LibAtan(double x) { return std::atan(x); }

} // namespace

namespace checked {

double Sqrt(double x)
{
    return Unary("sqrt", x, LibSqrt, NegativeArgument, false);
}

double Log(double x)
{
    return Unary("log", x, LibLog, LogArgument, false);
}

double Log10(double x)
{
    return Unary("log10", x, LibLog10, LogArgument, false);
}

double Exp(double x)
{
    return Unary("exp", x, LibExp, nullptr, true);
}

double Pow(double x, double y)
{
    const double r = std::pow(x, y);
    if (const auto error = ArgumentError(x, y))
        return Raise(*error, "pow", x, y, r);
    if (x == 0.0 && y < 0.0)
        return Raise(EMathErrorType::Singularity, "pow", x, y, r);
    if (x < 0.0 && std::trunc(y) != y)
        return Raise(EMathErrorType::Domain, "pow", x, y, r);
    return Result("pow", x, y, r, x != 0.0 && y != 0.0);
}

double Sin(double x)
{
    return Unary("sin", x, LibSin, TrigArgument, x != 0.0);
}

double Cos(double x)
{
    return Unary("cos", x, LibCos, TrigArgument, false);
}

double Tan(double x)
{
    return Unary("tan", x, LibTan, TrigArgument, x != 0.0);
}

double Asin(double x)
{
    return Unary("asin", x, LibAsin, UnitInterval, x != 0.0);
}

double Acos(double x)
{
    return Unary("acos", x, LibAcos, UnitInterval, false);
}

double Atan(double x)
{
    return Unary("atan", x, LibAtan, nullptr, x != 0.0);
}

double Atan2(double y, double x)
{
    const double r = std::atan2(y, x);
    if (const auto error = ArgumentError(y, x))
        return Raise(*error, "atan2", y, x, r);
    return Result("atan2", y, x, r, y != 0.0);
}

double Fmod(double x, double y)
{
    const double r = std::fmod(x, y);
    if (const auto error = ArgumentError(x, y))
        return Raise(*error, "fmod", x, y, r);
    if (y == 0.0)
        return Raise(EMathErrorType::Domain, "fmod", x, y, r);
    // The remainder is exact: a small one is no underflow.
    return Result("fmod", x, y, r, false);
}

double Hypot(double x, double y)
{
    const double r = std::hypot(x, y);
    if (const auto error = ArgumentError(x, y))
        return Raise(*error, "hypot", x, y, r);
    return Result("hypot", x, y, r, x != 0.0 || y != 0.0);
}

} // namespace checked

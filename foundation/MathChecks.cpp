// The checked arithmetic of the calculation library (see MathChecks.h): one place for the
// traps the original's floating-point unit raised and their message text.

#include "foundation/MathChecks.h"

#include <cmath>
#include <limits>

#include "catalogues/LanguageCommon.h"

void ThrowMath(const char* routine)
{
    throw EMathError(msgErrInProc.Text() + routine + ".");
}

void ThrowRange(const char* routine)
{
    throw ERangeError(msgErrInProc.Text() + routine + ".");
}

double CheckedDivide(double x, double y, const char* routine)
{
    if (y == 0.0)
        ThrowMath(routine);
    const double q = x / y;
    if (std::isinf(q) && std::isfinite(x))
        ThrowMath(routine);
    return q;
}

double CheckedExp(double x, const char* routine)
{
    const double result = std::exp(x);
    if (std::isinf(result) && std::isfinite(x))
        ThrowMath(routine);
    return result;
}

float SingleFrom(double value, const char* routine)
{
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        ThrowMath(routine);
    return static_cast<float>(value);
}

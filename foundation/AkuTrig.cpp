// Complex exponentials on the global trigonometry table (see AkuTrig.h). Each angle is
// scaled to table steps once and both cosine and sine are read at that step.
#include "foundation/AkuTrig.h"

#include <cmath>

#include "foundation/AkuFastTrig.h"
#include "foundation/MathChecks.h"

namespace {

// (cos, sin) of an angle in radians, through the table's step scale.
CC UnitPhasor(const Ctrigonom& trig, double angle)
{
    const double t = angle * trig.mFactor;
    return CC{trig.VeryFastCos(t), trig.VeryFastSin(t)};
}

CC ExpWith(const Ctrigonom& trig, const CC& c)
{
    const double m = CheckedExp(c.re, "Exp_");
    return Mul_(m, UnitPhasor(trig, c.im));
}

} // namespace

AReal Exp_(const AReal& a)
{
    AReal result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = CheckedExp(a[i], "Exp_");
    return result;
}

CC Exp_(const CC& c)
{
    return ExpWith(GlobalTrig("Exp_"), c);
}

AC Exp_(const AC& a)
{
    const Ctrigonom& trig = GlobalTrig("Exp_");
    AC result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = ExpWith(trig, a[i]);
    return result;
}

CC ExpJ_(double x)
{
    return UnitPhasor(GlobalTrig("ExpJ_"), x);
}

AC ExpJ_(const AReal& a)
{
    const Ctrigonom& trig = GlobalTrig("ExpJ_");
    AC result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = UnitPhasor(trig, a[i]);
    return result;
}
